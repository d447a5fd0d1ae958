// Quilvex: the three conversions, over the C library's own zone rules.
#include "quilvex.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <initializer_list>

static_assert(sizeof(TTimeRec) == 36, "TTimeRec is nine packed 32-bit fields");
static_assert(offsetof(TTimeRec, Sec) == 0 && offsetof(TTimeRec, Min) == 4 &&
              offsetof(TTimeRec, Hour) == 8 && offsetof(TTimeRec, MDay) == 12 &&
              offsetof(TTimeRec, Mon) == 16 && offsetof(TTimeRec, Year) == 20 &&
              offsetof(TTimeRec, WDay) == 24 && offsetof(TTimeRec, YDay) == 28 &&
              offsetof(TTimeRec, IsDst) == 32,
              "TTimeRec field offsets are part of the library's interface");

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of the proleptic Gregorian date y-m-d.
// Valid for m in [1, 12], d in [1, 31] and |y| < 2^40; exact, no branch on months.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const auto yoe = static_cast<unsigned>(y - era * 400);             // [0, 399]
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;          // [0, 146096]
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;  // [1, 12]
    unsigned day;    // [1, 31]
};

// Inverse of DaysFromCivil, for |z| < 2^40.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const auto doe = static_cast<unsigned>(z - era * 146097);                 // [0, 146096]
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);              // [0, 365]
    const unsigned mp = (5 * doy + 2) / 153;                                   // [0, 11]
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;                           // [1, 31]
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;                              // [1, 12]
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(2038, 1, 19) == 24855);
static_assert(CivilFromDays(-24855).year == 1901 && CivilFromDays(-24855).month == 12);

#if !defined(__EMSCRIPTEN__)
void FillRecord(TTimeRec &rec, const std::tm &tm) {
    rec.Sec = tm.tm_sec;
    rec.Min = tm.tm_min;
    rec.Hour = tm.tm_hour;
    rec.MDay = tm.tm_mday;
    rec.Mon = tm.tm_mon + 1;
    rec.Year = tm.tm_year + 1900;  // tm_year of a 32-bit time value is within [1, 138]
    rec.WDay = tm.tm_wday + 1;
    rec.YDay = tm.tm_yday + 1;
    rec.IsDst = tm.tm_isdst > 0 ? 1 : (tm.tm_isdst == 0 ? 0 : -1);
}
#endif

#if defined(_WIN32)
// The C run-time has no local or UTC time before 1970-01-01 00:00:00 UTC:
// its mktime fails there, and its localtime_s and gmtime_s refuse negative
// values. Nothing below this reaches them.
constexpr std::int64_t kFirstTimeVal = 0;
#else
constexpr std::int64_t kFirstTimeVal = INT32_MIN;
#endif

bool FitsTimeVal(std::int64_t t) { return t >= kFirstTimeVal && t <= INT32_MAX; }

// The last day of each month in a common year.
constexpr int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr bool IsLeapYear(std::int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Whether the record is a real calendar time of the years around the 32-bit
// range, so that it goes to mktime as it stands. Most records are.
bool IsPlainCalendarTime(const TTimeRec &rec) {
    if (rec.Year < 1901 || rec.Year > 2038) return false;
    const auto month = static_cast<std::uint32_t>(rec.Mon) - 1u;  // [0, 11] when in range
    if (month > 11u || static_cast<std::uint32_t>(rec.Hour) > 23u || static_cast<std::uint32_t>(rec.Min) > 59u ||
        static_cast<std::uint32_t>(rec.Sec) > 59u || rec.MDay < 1)
        return false;
    return rec.MDay <= kMonthLength[month] + (month == 1 && IsLeapYear(rec.Year));
}

// The record as mktime's input with every field in its normal range, carried
// in 64 bits. False when no 32-bit time value can answer.
bool ToTm(const TTimeRec &rec, std::tm &tm) {
    if (IsPlainCalendarTime(rec)) {
        tm.tm_year = rec.Year - 1900;
        tm.tm_mon = rec.Mon - 1;
        tm.tm_mday = rec.MDay;
        tm.tm_hour = rec.Hour;
        tm.tm_min = rec.Min;
        tm.tm_sec = rec.Sec;
        return true;
    }

    // Every 32-bit input fits without overflow (|years| < 2^32, |days| < 2^42,
    // |seconds| < 2^59).
    const std::int64_t mon0 = std::int64_t{rec.Mon} - 1;
    const std::int64_t year = std::int64_t{rec.Year} + FloorDiv(mon0, 12);
    const auto month = static_cast<unsigned>(mon0 - FloorDiv(mon0, 12) * 12 + 1);
    const std::int64_t days = DaysFromCivil(year, month, 1) + (std::int64_t{rec.MDay} - 1);
    const std::int64_t naive = days * kSecondsPerDay + std::int64_t{rec.Hour} * 3600 +
                               std::int64_t{rec.Min} * 60 + std::int64_t{rec.Sec};

    // A zone moves local time less than a day from UTC: outside this window no
    // 32-bit time value can answer, and mktime never sees an extreme field.
    constexpr std::int64_t kMargin = 2 * kSecondsPerDay;
    if (naive < std::int64_t{INT32_MIN} - kMargin || naive > std::int64_t{INT32_MAX} + kMargin) return false;

    const std::int64_t day = FloorDiv(naive, kSecondsPerDay);
    const std::int64_t secondOfDay = naive - day * kSecondsPerDay;  // [0, 86399]
    const Civil civil = CivilFromDays(day);
    tm.tm_year = static_cast<int>(civil.year - 1900);
    tm.tm_mon = static_cast<int>(civil.month) - 1;
    tm.tm_mday = static_cast<int>(civil.day);
    tm.tm_hour = static_cast<int>(secondOfDay / 3600);
    tm.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    tm.tm_sec = static_cast<int>(secondOfDay % 60);
    return true;
}

}  // namespace

#if defined(__EMSCRIPTEN__)
// In the browser the zone rules are the JavaScript engine's, which gives the
// offset from UTC of any instant (history included) and nothing more: the C
// run-time's daylight saving flag there is a guess from one year's January and
// July, and its mktime neither carries the year nor finds the other side of a
// change. So local time is this library's calendar arithmetic over the
// engine's offsets, and mktime is the POSIX C library's search over them.
namespace {

// The engine's offset east of UTC at the 32-bit time value t, in seconds: the
// one thing the module imports, from whoever binds it (web/bind.js gives
// the JavaScript Date's offset there).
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

void FillLocal(TTimeRec &rec, std::int64_t t) {
    const std::int64_t local = LocalSeconds(t);
    const std::int64_t day = FloorDiv(local, kSecondsPerDay);
    const auto secondOfDay = static_cast<std::int32_t>(local - day * kSecondsPerDay);  // [0, 86399]
    const Civil civil = CivilFromDays(day);
    rec.Sec = secondOfDay % 60;
    rec.Min = secondOfDay / 60 % 60;
    rec.Hour = secondOfDay / 3600;
    rec.MDay = static_cast<std::int32_t>(civil.day);
    rec.Mon = static_cast<std::int32_t>(civil.month);
    rec.Year = static_cast<std::int32_t>(civil.year);
    rec.WDay = static_cast<std::int32_t>((day + 4) - FloorDiv(day + 4, 7) * 7) + 1;  // 1970-01-01 was a Thursday
    rec.YDay = static_cast<std::int32_t>(day - DaysFromCivil(civil.year, 1, 1)) + 1;
    rec.IsDst = IsDaylightSaving(t) ? 1 : 0;
}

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
    const std::int64_t t = FindInstant(LocalSecondsOf(tm), rec->IsDst < 0 ? -1 : (rec->IsDst > 0 ? 1 : 0));
    if (!FitsTimeVal(t)) return 0;
    FillLocal(*rec, t);
    *timeVal = static_cast<std::int32_t>(t);
    return 1;
}

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL clocaltime(TTimeRec *rec, std::int32_t *timeVal) {
    if (rec == nullptr || timeVal == nullptr) return 0;
    FillLocal(*rec, *timeVal);
    return 1;
}
#else
extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cmktime(TTimeRec *rec, std::int32_t *timeVal) {
    if (rec == nullptr || timeVal == nullptr) return 0;
    std::tm tm{};
    if (!ToTm(*rec, tm)) return 0;
    tm.tm_isdst = rec->IsDst < 0 ? -1 : (rec->IsDst > 0 ? 1 : 0);
    // mktime's -1 is also a real instant (1969-12-31 23:59:59 UTC); a weekday
    // still out of range afterwards is what tells a failure.
    tm.tm_wday = -1;

    const std::time_t t = std::mktime(&tm);
    if (tm.tm_wday < 0 || !FitsTimeVal(static_cast<std::int64_t>(t))) return 0;

    FillRecord(*rec, tm);
    *timeVal = static_cast<std::int32_t>(t);
    return 1;
}

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL clocaltime(TTimeRec *rec, std::int32_t *timeVal) {
    if (rec == nullptr || timeVal == nullptr || !FitsTimeVal(*timeVal)) return 0;
    const std::time_t t = *timeVal;
    std::tm tm{};
#if defined(_WIN32)
    if (localtime_s(&tm, &t) != 0) return 0;
#else
    if (localtime_r(&t, &tm) == nullptr) return 0;
#endif
    FillRecord(*rec, tm);
    return 1;
}

#endif

extern "C" QUILVEX_API std::int32_t QUILVEX_CALL cgmtime(TTimeRec *rec, std::int32_t *timeVal) {
    if (rec == nullptr || timeVal == nullptr || !FitsTimeVal(*timeVal)) return 0;
#if defined(_WIN32)
    const std::time_t t = *timeVal;
    std::tm tm{};
    if (gmtime_s(&tm, &t) != 0) return 0;
    FillRecord(*rec, tm);
#else
    // UTC has no zone rules: the calendar arithmetic alone, as gmtime_r
    // answers but without its lock on the zone state.
    const std::int64_t t = *timeVal;
    const std::int64_t day = FloorDiv(t, kSecondsPerDay);
    const auto secondOfDay = static_cast<std::int32_t>(t - day * kSecondsPerDay);  // [0, 86399]
    const Civil civil = CivilFromDays(day);
    const std::int64_t weekday = (day + 4) - FloorDiv(day + 4, 7) * 7;  // [0, 6], 0 Sunday; 1970-01-01 was a Thursday
    rec->Sec = secondOfDay % 60;
    rec->Min = secondOfDay / 60 % 60;
    rec->Hour = secondOfDay / 3600;
    rec->MDay = static_cast<std::int32_t>(civil.day);
    rec->Mon = static_cast<std::int32_t>(civil.month);
    rec->Year = static_cast<std::int32_t>(civil.year);
    rec->WDay = static_cast<std::int32_t>(weekday) + 1;
    rec->YDay = static_cast<std::int32_t>(day - DaysFromCivil(civil.year, 1, 1)) + 1;
    rec->IsDst = 0;
#endif
    return 1;
}
