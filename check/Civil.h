// Calendar arithmetic of the checker's own, over the standard library's
// proleptic Gregorian calendar (std::chrono), so that the reference shares
// no code with the library under test.
#pragma once

#include <cstdint>

#include "quilvex.h"

namespace check {

inline constexpr std::int64_t kDay = 86400;

// Seconds of a local calendar time counted as days since 1970-01-01 times
// 86400 plus the second of the day.
using LocalSeconds = std::int64_t;

// The record's six calendar fields carried as calendar arithmetic: seconds
// into minutes into hours into days, months into years, then days into
// months. Exact for every 32-bit field.
LocalSeconds Carry(const TTimeRec &rec);

// The nine fields of a local calendar time, with the daylight saving flag
// given; a year beyond 32 bits is shown at the nearest end.
TTimeRec FieldsOf(LocalSeconds local, bool isDst);

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace check
