// Quilvex on the Windows C run-time: local time by its zone rules (TZ when it
// is set, else the system's time zone), from 1970-01-01 00:00:00 UTC on.
#include <cstdint>
#include <ctime>

#include "Calendar.h"
#include "LocalSearch.h"
#include "quilvex.h"

using namespace quilvex;

namespace {

// The C run-time has no local or UTC time before 1970-01-01 00:00:00 UTC:
// its mktime fails there, and its localtime_s and gmtime_s refuse negative
// values. Nothing below this reaches them.
constexpr std::int64_t kFirstTimeVal = 0;

constexpr bool FitsTimeVal(std::int64_t t) { return t >= kFirstTimeVal && IsTimeVal(t); }

// The zone at instant t (from kFirstTimeVal on), from the C run-time's
// breakdown of it: the offset is its local calendar time less t.
bool ZoneAt(std::int64_t t, ZoneState &state) {
    const std::time_t value = static_cast<std::time_t>(t);
    std::tm tm{};
    if (localtime_s(&tm, &value) != 0) return false;
    const std::int64_t local = DaysFromCivil(std::int64_t{tm.tm_year} + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                             static_cast<unsigned>(tm.tm_mday)) *
                                   kSecondsPerDay +
                               tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    state.offset = local - t;
    state.isDst = tm.tm_isdst > 0;
    return true;
}

}  // namespace

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cmktime(TTimeRec *rec, std::int32_t *timeVal) {
    return MkTimeBySearch(rec, timeVal, kFirstTimeVal, ZoneAt);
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
