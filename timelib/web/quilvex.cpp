// Quilvex in the browser, where the zone rules are the JavaScript engine's,
// which gives the offset from UTC of any instant (history included) and
// nothing more: the C run-time's daylight saving flag there is a guess from
// one year's January and July, and its mktime neither carries the year nor
// finds the other side of a change. So local time is the library's calendar
// arithmetic over the engine's offsets, and mktime is the POSIX C library's
// search over them. The module's one import, the offset, is given by whoever
// binds it (bind.js beside this file).
#include <cstdint>
#include <ctime>
#include <initializer_list>

#include "Calendar.h"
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

// The zone's standard offset around instant t: the least of its offsets on the
// first of January and of July over five years. Two years on either side
// reach past a whole year of daylight saving (New York's war time, 1942 to
// 1945); a standard offset that itself changed to the daylight one (Moscow,
// 2011 to 2014) has no trace in the offsets and reads as daylight saving.
std::int64_t StandardOffset(std::int64_t t) {
    const std::int64_t year = CivilFromDays(FloorDiv(t, kSecondsPerDay)).year;
    std::int64_t least = UtcOffset(t);
    for (std::int64_t y = year - 2; y <= year + 2; ++y)
        for (const unsigned month : {1u, 7u}) {
            const std::int64_t offset = UtcOffset(DaysFromCivil(y, month, 1) * kSecondsPerDay);
            if (offset < least) least = offset;
        }
    return least;
}

bool IsDaylightSaving(std::int64_t t) { return UtcOffset(t) > StandardOffset(t); }

// Local calendar seconds (days since 1970-01-01 times 86400 plus the time of day) of instant t.
std::int64_t LocalSeconds(std::int64_t t) { return t + UtcOffset(t); }

void FillLocal(TTimeRec &rec, std::int64_t t) { FillFromCalendarSeconds(rec, LocalSeconds(t), IsDaylightSaving(t)); }

// The last UTC offset mktime found, negated: its first guess next time, as in
// the C library, whose choice in an hour that comes twice depends on it.
std::int64_t lastNegativeOffset = 0;

// No instant found: no 32-bit time value either.
constexpr std::int64_t kNoInstant = INT64_MIN;

// The instant of local calendar seconds `local` with daylight saving flag
// isDst (-1: the zone decides), by the POSIX C library's rules: follow the
// offsets from a guess until the local time matches; inside a gap, the side
// whose flag differs from the one asked; with the other flag asked, the
// nearest instant within about seven years that has it and its offset, else
// one hour's difference.
std::int64_t FindInstant(std::int64_t local, int isDst) {
    const std::int64_t t0 = local + lastNegativeOffset;
    std::int64_t t = t0, t1 = t0, t2 = t0;
    bool dst2 = false;
    for (int probes = 6;;) {
        const std::int64_t guess = t + (local - LocalSeconds(t));
        if (guess == t) {
            if (isDst >= 0 && (isDst != 0) != IsDaylightSaving(t)) {
                // Probes a week apart catch the shortest periods of either kind.
                constexpr std::int64_t kStride = 601200;
                constexpr std::int64_t kBound = 457243200 / 2 + kStride;
                for (std::int64_t delta = kStride; delta < kBound; delta += kStride)
                    for (const std::int64_t direction : {-1, 1}) {
                        const std::int64_t other = t + delta * direction;
                        if ((isDst != 0) == IsDaylightSaving(other)) {
                            t = other + (local - LocalSeconds(other));
                            lastNegativeOffset = t - local;
                            return t;
                        }
                    }
                const int difference = (isDst == 0) - (IsDaylightSaving(t) ? 0 : 1);  // +1: standard asked, got daylight
                t += 3600 * difference;
                lastNegativeOffset = t - local;
                return t;
            }
            break;
        }
        if (t == t1 && t != t2 && (isDst < 0 ? dst2 : (isDst != 0) != IsDaylightSaving(t))) break;  // in a gap
        if (--probes == 0) return kNoInstant;
        t1 = t2;
        t2 = t;
        dst2 = IsDaylightSaving(t);
        t = guess;
    }
    lastNegativeOffset = t - local;
    return t;
}

std::int64_t LocalSecondsOf(const std::tm &tm) {
    return DaysFromCivil(std::int64_t{tm.tm_year} + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                         static_cast<unsigned>(tm.tm_mday)) *
               kSecondsPerDay +
           tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

}  // namespace

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cmktime(TTimeRec *rec, std::int32_t *timeVal) {
    if (rec == nullptr || timeVal == nullptr) return 0;
    std::tm tm{};
    if (!ToTm(*rec, tm)) return 0;
    const std::int64_t t = FindInstant(LocalSecondsOf(tm), DstRequest(*rec));
    if (!IsTimeVal(t)) return 0;
    FillLocal(*rec, t);
    *timeVal = static_cast<std::int32_t>(t);
    return 1;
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
