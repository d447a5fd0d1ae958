// Quilvex on a POSIX C library: local time by its zone rules (TZ and the
// system's zone data), over the whole signed 32-bit range.
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "Calendar.h"
#include "LocalSearch.h"
#include "quilvex.h"

using namespace quilvex;

namespace {

// The zone at instant t, from the C library's breakdown of it.
bool ZoneAt(std::int64_t t, ZoneState &state) {
    const std::time_t value = static_cast<std::time_t>(t);
    std::tm tm{};
    if (localtime_r(&value, &tm) == nullptr) return false;
    state.offset = tm.tm_gmtoff;
    state.isDst = tm.tm_isdst > 0;
    return true;
}

// The C library told to read TZ again when it differs from what this thread
// saw at its last cmktime, so that cmktime follows a changed TZ as mktime
// does (which reads it on every call) without the cost of tzset's lock on
// every call. The TZ seen is kept in a fixed buffer, so that the library
// needs no C++ run-time (a program that links it starts with one library
// fewer); a longer TZ is read again on every call.
void FollowTz() {
    // The copy is compared and brought up to date in one pass, with no call
    // of the C library's string functions.
    constexpr std::size_t kKept = 256;
    thread_local char seen[kKept];
    thread_local bool seenSet = false, known = false;
    const char *tz = std::getenv("TZ");
    const bool set = tz != nullptr;
    bool changed = !known || set != seenSet;
    std::size_t i = 0;
    for (; set && i + 1 < kKept && tz[i] != '\0'; ++i)
        if (seen[i] != tz[i]) {
            seen[i] = tz[i];
            changed = true;
        }
    if (seen[i] != '\0') {
        seen[i] = '\0';
        changed = true;
    }
    const bool fits = !set || tz[i] == '\0';
    if (!changed && fits) return;
    tzset();
    seenSet = set;
    known = fits;
}

}  // namespace

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cmktime(TTimeRec *rec, std::int32_t *timeVal) {
    FollowTz();
    return MkTimeBySearch(rec, timeVal, INT32_MIN, ZoneAt);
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
