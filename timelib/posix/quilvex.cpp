// Quilvex on a POSIX C library: local time by its zone rules (TZ and the
// system's zone data), over the whole signed 32-bit range.
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "Calendar.h"
#include "LocalSearch.h"
#include "ZoneTable.h"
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

// What each thread keeps of the zone: in one thread_local, which a call
// finds with one look-up.
struct ThreadZone {
    static constexpr std::size_t kKept = 256;

    char seen[kKept];  // the TZ of this thread's last call, when known
    bool seenSet;      // TZ was set then
    bool known;        // seen holds it: it was not longer
    bool tabled;       // table is for the zone read then (4 KiB)
    ZoneTable table;
};
thread_local ThreadZone current;  // zero: nothing seen yet

// The C library told to read TZ again when it differs from what this thread
// saw at its last cmktime, so that cmktime follows a changed TZ as mktime
// does (which reads it on every call) without the cost of tzset's lock on
// every call. The TZ seen is kept in a fixed buffer, so that the library
// needs no C++ run-time (a program that links it starts with one library
// fewer); a longer TZ is read again on every call.
enum class TzSeen {
    Same,       // the zone of this thread's last call
    Read,       // read again: a new zone, or a changed one
    ReadAlways  // read again, as it will be on every call
};
TzSeen FollowTz(ThreadZone &zone) {
    // The copy is compared and brought up to date in one pass, with no call
    // of the C library's string functions.
    char *seen = zone.seen;
    const char *tz = std::getenv("TZ");
    const bool set = tz != nullptr;
    bool changed = !zone.known || set != zone.seenSet;
    std::size_t i = 0;
    for (; set && i + 1 < ThreadZone::kKept && tz[i] != '\0'; ++i)
        if (seen[i] != tz[i]) {
            seen[i] = tz[i];
            changed = true;
        }
    if (seen[i] != '\0') {
        seen[i] = '\0';
        changed = true;
    }
    const bool fits = !set || tz[i] == '\0';
    if (!changed && fits) return TzSeen::Same;
    tzset();
    zone.seenSet = set;
    zone.known = fits;
    return fits ? TzSeen::Read : TzSeen::ReadAlways;
}

}  // namespace

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cmktime(TTimeRec *rec, std::int32_t *timeVal) {
    // The table starts again whenever the zone is read again: with TZ set,
    // the C library's own zone changes only then, as localtime_r never reads
    // TZ and tzset reads nothing while TZ is the same. Without TZ the zone is
    // the system's, which any tzset (or mktime, or localtime) in the process
    // reads again when its file has changed, and a TZ too long to keep is
    // read again on every call: both are searched without a table.
    ThreadZone &zone = current;
    const TzSeen seen = FollowTz(zone);
    if (seen != TzSeen::Same) {
        zone.table.Forget();
        zone.tabled = seen == TzSeen::Read && zone.seenSet;
    }
    if (zone.tabled) return MkTimeBySearch(rec, timeVal, INT32_MIN, TableZone(zone.table, ZoneAt));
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
