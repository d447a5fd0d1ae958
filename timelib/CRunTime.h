// What the two files over a C run-time's zone rules (posix/, win32/) share:
// cmktime through the run-time's own mktime.
#pragma once

#include <cstdint>
#include <ctime>

#include "Calendar.h"
#include "quilvex.h"

namespace quilvex {

// cmktime by mktime, answering for time values from firstTimeVal (where the
// run-time's time begins) to the end of the 32-bit range.
inline std::int32_t MkTimeByCRunTime(TTimeRec *rec, std::int32_t *timeVal, std::int64_t firstTimeVal) {
    if (rec == nullptr || timeVal == nullptr) return 0;
    std::tm tm{};
    if (!ToTm(*rec, tm)) return 0;
    tm.tm_isdst = DstRequest(*rec);
    // mktime's -1 is also a real instant (1969-12-31 23:59:59 UTC); a weekday
    // still out of range afterwards is what tells a failure.
    tm.tm_wday = -1;

    const std::time_t t = std::mktime(&tm);
    const auto t64 = static_cast<std::int64_t>(t);
    if (tm.tm_wday < 0 || t64 < firstTimeVal || !IsTimeVal(t64)) return 0;

    FillFromTm(*rec, tm);
    *timeVal = static_cast<std::int32_t>(t);
    return 1;
}

}  // namespace quilvex
