// Quilvex on a POSIX C library: local time by its zone rules (TZ and the
// system's zone data), over the whole signed 32-bit range.
#include <cstdint>
#include <ctime>

#include "CRunTime.h"
#include "Calendar.h"
#include "quilvex.h"

using namespace quilvex;

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cmktime(TTimeRec *rec, std::int32_t *timeVal) {
    return MkTimeByCRunTime(rec, timeVal, INT32_MIN);
}

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL clocaltime(TTimeRec *rec, std::int32_t *timeVal) {
    if (rec == nullptr || timeVal == nullptr) return 0;
    const std::time_t t = *timeVal;
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return 0;
    FillFromTm(*rec, tm);
    return 1;
}

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cgmtime(TTimeRec *rec, std::int32_t *timeVal) {
    if (rec == nullptr || timeVal == nullptr) return 0;
    // UTC has no zone rules: the calendar arithmetic alone, as gmtime_r
    // answers but without its lock on the zone state.
    FillFromCalendarSeconds(*rec, *timeVal, false);
    return 1;
}
