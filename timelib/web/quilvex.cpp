// Quilvex in the browser, where the zone rules are the JavaScript engine's,
// which gives the offset from UTC of any instant (history included) and
// nothing more: the C run-time's daylight saving flag there is a guess from
// one year's January and July, and its mktime neither carries the year nor
// finds the other side of a change. So local time is the library's calendar
// arithmetic over the engine's offsets, and mktime is the library's own
// search over them (LocalSearch.h). The module's one import, the offset, is given by whoever
// binds it (bind.js beside this file).
#include <cstdint>
#include <ctime>
#include <initializer_list>

#include "Calendar.h"
#include "LocalSearch.h"
#include "quilvex.h"

using namespace quilvex;

namespace {

// The engine's offset east of UTC at the 32-bit time value t, in seconds: the
// one thing the module imports, from whoever binds it (bind.js gives the
// JavaScript Date's offset there).
extern "C" std::int32_t ZoneOffset(std::int32_t t) noexcept __attribute__((import_module("zone"), import_name("offset")));

// The engine's offset east of UTC at instant t, in seconds. Instants beyond
// the 32-bit range have the offset of the range's end (a search only looks
// there).
std::int64_t UtcOffset(std::int64_t t) {
    return ZoneOffset(static_cast<std::int32_t>(t < INT32_MIN ? INT32_MIN : (t > INT32_MAX ? INT32_MAX : t)));
}

// How many years on either side of an instant its standard offset is looked
// for: two reach past a whole year of daylight saving (New York's war time,
// from 1942-02-09 to 1945-09-30 in the zone data, never covered a January and
// a July of two years running).
constexpr std::int64_t kStandardSearchYears = 2;

// The days of each year whose offsets are compared: the first of January and
// of July, midwinter and midsummer on either hemisphere, as the C run-time's
// own guess takes them.
constexpr unsigned kWinterMonth = 1, kSummerMonth = 7;

// The zone's standard offset around instant t: the least of its offsets on the
// first of January and of July over five years. A standard offset that itself
// changed to the daylight one (Moscow, 2011 to 2014) has no trace in the
// offsets and reads as daylight saving.
std::int64_t StandardOffset(std::int64_t t) {
    const std::int64_t year = CivilFromDays(FloorDiv(t, kSecondsPerDay)).year;
    std::int64_t least = UtcOffset(t);
    for (std::int64_t y = year - kStandardSearchYears; y <= year + kStandardSearchYears; ++y)
        for (const unsigned month : {kWinterMonth, kSummerMonth}) {
            const std::int64_t offset = UtcOffset(DaysFromCivil(y, month, 1) * kSecondsPerDay);
            if (offset < least) least = offset;
        }
    return least;
}

bool IsDaylightSaving(std::int64_t t) { return UtcOffset(t) > StandardOffset(t); }

// Local calendar seconds (days since 1970-01-01 times 86400 plus the time of day) of instant t.
std::int64_t LocalSeconds(std::int64_t t) { return t + UtcOffset(t); }

void FillLocal(TTimeRec &rec, std::int64_t t) { FillFromCalendarSeconds(rec, LocalSeconds(t), IsDaylightSaving(t)); }

// The zone at instant t: the engine's offset and the daylight saving guess.
bool ZoneAt(std::int64_t t, ZoneState &state) {
    state.offset = UtcOffset(t);
    state.isDst = state.offset > StandardOffset(t);
    return true;
}

}  // namespace

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cmktime(TTimeRec *rec, std::int32_t *timeVal) {
    return MkTimeBySearch(rec, timeVal, INT32_MIN, ZoneAt);
}

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL clocaltime(TTimeRec *rec, std::int32_t *timeVal) {
    if (rec == nullptr || timeVal == nullptr) return 0;
    FillLocal(*rec, *timeVal);
    return 1;
}

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cgmtime(TTimeRec *rec, std::int32_t *timeVal) {
    if (rec == nullptr || timeVal == nullptr) return 0;
    FillFromCalendarSeconds(*rec, *timeVal, false);
    return 1;
}
