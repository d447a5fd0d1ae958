// Quilvex on the Windows C run-time: local time by its zone rules (TZ when it
// is set, else the system's time zone), from 1970-01-01 00:00:00 UTC on.
#include <cstdint>
#include <ctime>

#include "CRunTime.h"
#include "Calendar.h"
#include "quilvex.h"

using namespace quilvex;

namespace {

// The C run-time has no local or UTC time before 1970-01-01 00:00:00 UTC:
// its mktime fails there, and its localtime_s and gmtime_s refuse negative
// values. Nothing below this reaches them.
constexpr std::int64_t kFirstTimeVal = 0;

constexpr bool FitsTimeVal(std::int64_t t) { return t >= kFirstTimeVal && IsTimeVal(t); }

}  // namespace

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cmktime(TTimeRec *rec, std::int32_t *timeVal) {
    return MkTimeByCRunTime(rec, timeVal, kFirstTimeVal);
}

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL clocaltime(TTimeRec *rec, std::int32_t *timeVal) {
    if (rec == nullptr || timeVal == nullptr || !FitsTimeVal(*timeVal)) return 0;
    const std::time_t t = *timeVal;
    std::tm tm{};
    if (localtime_s(&tm, &t) != 0) return 0;
    FillFromTm(*rec, tm);
    return 1;
}

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cgmtime(TTimeRec *rec, std::int32_t *timeVal) {
    if (rec == nullptr || timeVal == nullptr || !FitsTimeVal(*timeVal)) return 0;
    const std::time_t t = *timeVal;
    std::tm tm{};
    if (gmtime_s(&tm, &t) != 0) return 0;
    FillFromTm(*rec, tm);
    return 1;
}
