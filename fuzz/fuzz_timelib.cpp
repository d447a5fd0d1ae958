// The time library's three functions on arbitrary records and time values.
//
// Input: bytes 0-35 the record, 36-39 the time value, byte 40 picks the zone
// (missing bytes read as 0, so short inputs run under UTC). The zones are
// POSIX TZ rules, which need no zone files: UTC, one with daylight saving,
// one with a half-hour offset and one with both.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>

#include "quilvex.h"

namespace {

struct Zone {
    const char *tz;
    std::int64_t standardOffset;  // local minus UTC, seconds
    std::int64_t summerOffset;    // the same as standardOffset when there is no daylight saving
};

constexpr Zone kZones[] = {
    {"UTC0", 0, 0},
    {"CET-1CEST,M3.5.0,M10.5.0/3", 3600, 7200},
    {"<+0530>-5:30", 19800, 19800},
    {"NST3:30NDT,M3.2.0,M11.1.0", -12600, -9000},
};

// Every offset of these zones is within this many seconds of UTC.
constexpr std::int64_t kLargestOffset = 8 * 3600;

const Zone *currentZone = nullptr;

void UseZone(const Zone &zone) {
    if (currentZone == &zone) return;
    setenv("TZ", zone.tz, 1);
    tzset();
    currentZone = &zone;
}

[[noreturn]] void Fail(const char *what, const TTimeRec &rec, std::int32_t timeVal) {
    std::fprintf(stderr,
                 "%s under TZ=%s: Sec %d Min %d Hour %d MDay %d Mon %d Year %d WDay %d YDay %d "
                 "IsDst %d, time value %d\n",
                 what, currentZone->tz, rec.Sec, rec.Min, rec.Hour, rec.MDay, rec.Mon, rec.Year,
                 rec.WDay, rec.YDay, rec.IsDst, timeVal);
    std::abort();
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeap(std::int64_t y) {
    return (y - FloorDiv(y, 4) * 4 == 0) && (y - FloorDiv(y, 100) * 100 != 0 || y - FloorDiv(y, 400) * 400 == 0);
}

// Days from 1970-01-01 to the first of month (1 to 12) of year, any year:
// whole years counted with the leap rule, then the months of that year.
std::int64_t DaysToMonthStart(std::int64_t year, int month) {
    constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const auto daysBeforeYear = [](std::int64_t y) {  // from 1 January of year 1
        const std::int64_t c = y - 1;
        return c * 365 + FloorDiv(c, 4) - FloorDiv(c, 100) + FloorDiv(c, 400);
    };
    return daysBeforeYear(year) - daysBeforeYear(1970) + kBefore[month - 1] +
           (month > 2 && IsLeap(year) ? 1 : 0);
}

// The record's calendar time read as UTC, with every field carried as mktime does.
std::int64_t NaiveSeconds(const TTimeRec &rec) {
    const std::int64_t months = std::int64_t{rec.Mon} - 1;
    const std::int64_t year = std::int64_t{rec.Year} + FloorDiv(months, 12);
    const int month = static_cast<int>(months - FloorDiv(months, 12) * 12) + 1;
    const std::int64_t days = DaysToMonthStart(year, month) + std::int64_t{rec.MDay} - 1;
    return days * 86400 + std::int64_t{rec.Hour} * 3600 + std::int64_t{rec.Min} * 60 + rec.Sec;
}

// What cmktime answers under UTC: the carried calendar time itself, whatever
// the flag asked, since UTC has no instant of daylight saving time to take
// another offset from.
std::int64_t UtcAnswer(const TTimeRec &rec) { return NaiveSeconds(rec); }

bool FitsTimeVal(std::int64_t t) { return t >= INT32_MIN && t <= INT32_MAX; }

bool InRange(const TTimeRec &r) {
    return r.Sec >= 0 && r.Sec <= 60 && r.Min >= 0 && r.Min <= 59 && r.Hour >= 0 && r.Hour <= 23 &&
           r.MDay >= 1 && r.MDay <= 31 && r.Mon >= 1 && r.Mon <= 12 && r.Year >= 1901 &&
           r.Year <= 2038 && r.WDay >= 1 && r.WDay <= 7 && r.YDay >= 1 && r.YDay <= 366 &&
           r.IsDst >= -1 && r.IsDst <= 1;
}

bool Same(const TTimeRec &a, const TTimeRec &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// UTC calendar fields of a time value, from std::chrono.
TTimeRec ModelGmTime(std::int32_t timeVal) {
    using namespace std::chrono;
    const sys_seconds t{seconds{timeVal}};
    const sys_days day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{t - day};
    TTimeRec rec{};
    rec.Sec = static_cast<std::int32_t>(time.seconds().count());
    rec.Min = static_cast<std::int32_t>(time.minutes().count());
    rec.Hour = static_cast<std::int32_t>(time.hours().count());
    rec.MDay = static_cast<std::int32_t>(static_cast<unsigned>(date.day()));
    rec.Mon = static_cast<std::int32_t>(static_cast<unsigned>(date.month()));
    rec.Year = static_cast<std::int32_t>(date.year());
    rec.WDay = static_cast<std::int32_t>(weekday{day}.c_encoding()) + 1;
    rec.YDay = static_cast<std::int32_t>((day - sys_days{date.year() / January / 1}).count()) + 1;
    rec.IsDst = 0;
    return rec;
}

void CheckGmTime(const TTimeRec &start, std::int32_t timeVal) {
    TTimeRec rec = start;
    std::int32_t t = timeVal;
    if (cgmtime(&rec, &t) != 1) Fail("cgmtime gave no answer", start, timeVal);
    if (t != timeVal) Fail("cgmtime wrote the time value", start, timeVal);
    if (!Same(rec, ModelGmTime(timeVal))) Fail("cgmtime fields wrong", rec, timeVal);
}

// Local fields: in range, and apart from UTC by one of the zone's offsets,
// the summer one exactly when IsDst says so.
TTimeRec CheckLocalTime(const TTimeRec &start, std::int32_t timeVal) {
    TTimeRec rec = start;
    std::int32_t t = timeVal;
    if (clocaltime(&rec, &t) != 1) Fail("clocaltime gave no answer", start, timeVal);
    if (t != timeVal) Fail("clocaltime wrote the time value", start, timeVal);
    if (!InRange(rec)) Fail("clocaltime field out of range", rec, timeVal);
    const std::int64_t offset = NaiveSeconds(rec) - timeVal;
    const std::int64_t expected = rec.IsDst == 1 ? currentZone->summerOffset : currentZone->standardOffset;
    if (offset != expected || (rec.IsDst == 1 && currentZone->summerOffset == currentZone->standardOffset))
        Fail("clocaltime offset or IsDst wrong", rec, timeVal);
    if (rec.IsDst != 0 && rec.IsDst != 1) Fail("clocaltime IsDst neither 0 nor 1", rec, timeVal);
    // Weekday and day of year agree with the date itself.
    using namespace std::chrono;
    const std::int64_t dayNumber = DaysToMonthStart(rec.Year, rec.Mon) + rec.MDay - 1;
    const sys_days day = sys_days{1970y / January / 1} + days{dayNumber};
    const std::int64_t dayOfYear = dayNumber - DaysToMonthStart(rec.Year, 1) + 1;
    if (rec.WDay != static_cast<std::int32_t>(weekday{day}.c_encoding()) + 1 || rec.YDay != dayOfYear)
        Fail("clocaltime weekday or day of year wrong", rec, timeVal);
    return rec;
}

void CheckMkTime(const TTimeRec &start, std::int32_t timeVal) {
    TTimeRec rec = start;
    std::int32_t t = timeVal;
    const std::int32_t result = cmktime(&rec, &t);
    const std::int64_t naive = NaiveSeconds(start);

    if (result != 1) {
        if (result != 0) Fail("cmktime result neither 0 nor 1", start, timeVal);
        if (!Same(rec, start) || t != timeVal) Fail("cmktime wrote on failure", start, timeVal);
        // Well inside the 32-bit range every calendar time has an answer.
        if (naive >= std::int64_t{INT32_MIN} + kLargestOffset && naive <= std::int64_t{INT32_MAX} - kLargestOffset)
            Fail("cmktime gave no answer inside the range", start, timeVal);
        if (currentZone->standardOffset == 0 && FitsTimeVal(UtcAnswer(start)))
            Fail("cmktime gave no answer inside the range under UTC", start, timeVal);
        return;
    }

    if (!InRange(rec)) Fail("cmktime field out of range", rec, t);
    if (naive < std::int64_t{INT32_MIN} - kLargestOffset || naive > std::int64_t{INT32_MAX} + kLargestOffset)
        Fail("cmktime answered outside the range", start, timeVal);
    // A daylight saving flag that disagrees with the zone moves the answer an hour.
    if (naive - t > kLargestOffset || t - naive > kLargestOffset)
        Fail("cmktime time value far from the fields", start, t);

    // The normalised record is the local time of the value cmktime gave.
    TTimeRec local{};
    std::int32_t back = t;
    if (clocaltime(&local, &back) != 1 || !Same(local, rec))
        Fail("clocaltime of cmktime's value differs from its record", rec, t);

    // The same record after a call in the other season gives the same answer.
    TTimeRec other{0, 0, 12, 15, start.Mon > 6 ? 1 : 7, 2021, 0, 0, -1};
    std::int32_t otherVal = 0;
    cmktime(&other, &otherVal);
    TTimeRec again = start;
    std::int32_t againVal = timeVal;
    if (cmktime(&again, &againVal) != 1 || againVal != t || !Same(again, rec))
        Fail("cmktime answered the same record otherwise after another call", start, againVal);

    if (currentZone->standardOffset == 0) {
        if (t != UtcAnswer(start)) Fail("cmktime value wrong under UTC", start, t);
        if (!Same(ModelGmTime(t), rec)) Fail("cmktime record wrong under UTC", rec, t);
        TTimeRec gm{};
        std::int32_t gmVal = t;
        if (cgmtime(&gm, &gmVal) != 1 || !Same(gm, rec))
            Fail("cgmtime of cmktime's value differs from its record", rec, t);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    UseZone(kZones[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::uint8_t bytes[sizeof(TTimeRec) + sizeof(std::int32_t) + 1] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    TTimeRec rec;
    std::int32_t timeVal;
    std::memcpy(&rec, bytes, sizeof rec);
    std::memcpy(&timeVal, bytes + sizeof rec, sizeof timeVal);
    UseZone(kZones[bytes[sizeof bytes - 1] % std::size(kZones)]);

    if (cmktime(nullptr, &timeVal) != 0 || cmktime(&rec, nullptr) != 0 ||
        clocaltime(nullptr, &timeVal) != 0 || cgmtime(&rec, nullptr) != 0)
        Fail("a null pointer got an answer", rec, timeVal);

    CheckGmTime(rec, timeVal);
    const TTimeRec local = CheckLocalTime(rec, timeVal);
    if (currentZone->standardOffset == 0 && currentZone->summerOffset == 0) {
        TTimeRec gm{};
        std::int32_t t = timeVal;
        cgmtime(&gm, &t);
        if (!Same(gm, local)) Fail("clocaltime and cgmtime differ under UTC", local, timeVal);
    }
    CheckMkTime(rec, timeVal);
    return 0;
}
