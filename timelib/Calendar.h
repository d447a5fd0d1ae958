// What the library's three implementations share: the record's layout, the
// proleptic Gregorian calendar in 64-bit arithmetic, and the record brought
// into the range a 32-bit time value can answer for. Each system's file
// (posix/, win32/, web/) adds its zone rules and defines the exports.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>

#include "quilvex.h"

static_assert(sizeof(TTimeRec) == 36, "TTimeRec is nine packed 32-bit fields");
static_assert(offsetof(TTimeRec, Sec) == 0 && offsetof(TTimeRec, Min) == 4 &&
              offsetof(TTimeRec, Hour) == 8 && offsetof(TTimeRec, MDay) == 12 &&
              offsetof(TTimeRec, Mon) == 16 && offsetof(TTimeRec, Year) == 20 &&
              offsetof(TTimeRec, WDay) == 24 && offsetof(TTimeRec, YDay) == 28 &&
              offsetof(TTimeRec, IsDst) == 32,
              "TTimeRec field offsets are part of the library's interface");

namespace quilvex {

inline constexpr std::int64_t kSecondsPerDay = 86400;

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The two conversions between dates and day numbers are the era-based
// algorithms of "chrono-Compatible Low-Level Date Algorithms"
// (howardhinnant.github.io/date_algorithms.html), the ones std::chrono's
// sys_days and year_month_day are built on, here in 64 bits: a record's year
// carried from its month reaches past 2^31, far beyond std::chrono::year's
// +-32767, and is still exact.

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

// The same day numbers as std::chrono's, at the ends of an era and of the 32-bit range.
static_assert(DaysFromCivil(2000, 2, 29) == std::chrono::sys_days{std::chrono::year{2000} / 2 / 29}.time_since_epoch().count());
static_assert(DaysFromCivil(1600, 3, 1) == std::chrono::sys_days{std::chrono::year{1600} / 3 / 1}.time_since_epoch().count());
static_assert(CivilFromDays(-24856).day == static_cast<unsigned>(std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{-24856}}}.day()));
static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(2038, 1, 19) == 24855);
static_assert(CivilFromDays(-24855).year == 1901 && CivilFromDays(-24855).month == 12);

// Whether t is a 32-bit time value.
constexpr bool IsTimeVal(std::int64_t t) { return t >= INT32_MIN && t <= INT32_MAX; }

// Whether every field of the record lies in its range, in the years around
// the 32-bit range: a record typed as the calendar time it means. Most are.
constexpr bool IsPlainCalendarTime(const TTimeRec &rec) {
    constexpr int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (rec.Year < 1901 || rec.Year > 2038) return false;
    const auto month = static_cast<std::uint32_t>(rec.Mon) - 1u;  // [0, 11] when in range
    if (month > 11u || static_cast<std::uint32_t>(rec.Hour) > 23u || static_cast<std::uint32_t>(rec.Min) > 59u ||
        static_cast<std::uint32_t>(rec.Sec) > 59u || rec.MDay < 1)
        return false;
    const bool leap = rec.Year % 4 == 0 && (rec.Year % 100 != 0 || rec.Year % 400 == 0);
    return rec.MDay <= kMonthLength[month] + (month == 1 && leap);
}

// The record's local calendar time in calendar seconds (days since
// 1970-01-01 times 86400 plus the second of the day), every field out of
// range carried as calendar arithmetic: seconds into minutes into hours into
// days, months into years, then days into months. So "second 86400" is the
// same clock time a day later, as "day 32" is the next month's first, in any
// zone. False when no 32-bit time value can answer: a zone moves local time
// less than a day from UTC.
constexpr bool CalendarSeconds(const TTimeRec &rec, std::int64_t &seconds) {
    // Every 32-bit input fits without overflow (|years| < 2^32, |days| < 2^42,
    // |seconds| < 2^59).
    const std::int64_t mon0 = std::int64_t{rec.Mon} - 1;
    const std::int64_t year = std::int64_t{rec.Year} + FloorDiv(mon0, 12);
    const auto month = static_cast<unsigned>(mon0 - FloorDiv(mon0, 12) * 12 + 1);
    const std::int64_t days = DaysFromCivil(year, month, 1) + (std::int64_t{rec.MDay} - 1);
    const std::int64_t naive = days * kSecondsPerDay + std::int64_t{rec.Hour} * 3600 +
                               std::int64_t{rec.Min} * 60 + std::int64_t{rec.Sec};
    constexpr std::int64_t kMargin = 2 * kSecondsPerDay;
    if (naive < std::int64_t{INT32_MIN} - kMargin || naive > std::int64_t{INT32_MAX} + kMargin) return false;
    seconds = naive;
    return true;
}

// The weekday and the day of the year of a record that holds a plain
// calendar date (IsPlainCalendarTime) on day `day` since 1970-01-01, and its
// daylight saving flag.
inline void FillWeekAndYearDays(TTimeRec &rec, std::int64_t day, bool isDst) {
    const std::int64_t weekday = (day + 4) - FloorDiv(day + 4, 7) * 7;  // [0, 6], 0 Sunday; 1970-01-01 was a Thursday
    rec.WDay = static_cast<std::int32_t>(weekday) + 1;
    rec.YDay = static_cast<std::int32_t>(day - DaysFromCivil(rec.Year, 1, 1)) + 1;
    rec.IsDst = isDst ? 1 : 0;
}

// All nine fields of the record from calendar seconds (days since 1970-01-01
// times 86400 plus the second of the day) within a day of the 32-bit range,
// and the daylight saving flag.
inline void FillFromCalendarSeconds(TTimeRec &rec, std::int64_t seconds, bool isDst) {
    const std::int64_t day = FloorDiv(seconds, kSecondsPerDay);
    const auto secondOfDay = static_cast<std::int32_t>(seconds - day * kSecondsPerDay);  // [0, 86399]
    const Civil civil = CivilFromDays(day);
    rec.Sec = secondOfDay % 60;
    rec.Min = secondOfDay / 60 % 60;
    rec.Hour = secondOfDay / 3600;
    rec.MDay = static_cast<std::int32_t>(civil.day);
    rec.Mon = static_cast<std::int32_t>(civil.month);
    rec.Year = static_cast<std::int32_t>(civil.year);
    FillWeekAndYearDays(rec, day, isDst);
}

// All nine fields of the record from the C run-time's breakdown of a 32-bit
// time value.
inline void FillFromTm(TTimeRec &rec, const std::tm &tm) {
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

// The record's daylight saving request as cmktime takes it: -1, 0 or 1.
constexpr int DstRequest(const TTimeRec &rec) { return rec.IsDst < 0 ? -1 : (rec.IsDst > 0 ? 1 : 0); }

}  // namespace quilvex
