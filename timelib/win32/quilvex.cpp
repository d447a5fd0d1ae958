// Quilvex on the Windows C run-time: local time by its zone rules (TZ when it
// is set, else the system's time zone), from 1970-01-01 00:00:00 UTC on.
#include <cstdint>
#include <ctime>

#include "Calendar.h"
#include "quilvex.h"

using namespace quilvex;

namespace {

// The C run-time has no local or UTC time before 1970-01-01 00:00:00 UTC:
// its mktime fails there, and its localtime_s and gmtime_s refuse negative
// values. Nothing below this reaches them.
constexpr bool FitsTimeVal(std::int64_t t) { return t >= 0 && IsTimeVal(t); }

}  // namespace

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cmktime(TTimeRec *rec, std::int32_t *timeVal) {
    if (rec == nullptr || timeVal == nullptr) return 0;
    std::tm tm{};
    if (!ToTm(*rec, tm)) return 0;
    tm.tm_isdst = DstRequest(*rec);
    // A weekday still out of range afterwards is what tells a failure.
    tm.tm_wday = -1;

    const std::time_t t = std::mktime(&tm);
    if (tm.tm_wday < 0 || !FitsTimeVal(static_cast<std::int64_t>(t))) return 0;

    FillFromTm(*rec, tm);
    *timeVal = static_cast<std::int32_t>(t);
    return 1;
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
