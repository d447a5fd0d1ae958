#include "Civil.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace check {
namespace {

using namespace std::chrono;

constexpr std::int64_t kDaysPer400Years = 146097;

// Days since 1970-01-01 of the first of a month, for any 64-bit year whose
// days fit: the year is brought into 2000 to 2399, which the 400-year cycle
// of the calendar repeats.
std::int64_t DaysOfMonthStart(std::int64_t year, unsigned month) {
    const std::int64_t cycles = FloorDiv(year, 400);
    const auto inCycle = static_cast<int>(year - cycles * 400);  // [0, 399]
    const sys_days start{year_month_day{std::chrono::year{2000 + inCycle}, std::chrono::month{month}, day{1}}};
    return std::int64_t{start.time_since_epoch().count()} + (cycles - 5) * kDaysPer400Years;
}

}  // namespace

LocalSeconds Carry(const TTimeRec &rec) {
    const std::int64_t month0 = std::int64_t{rec.Mon} - 1;
    const std::int64_t years = FloorDiv(month0, 12);
    const auto month = static_cast<unsigned>(month0 - years * 12 + 1);
    const std::int64_t days = DaysOfMonthStart(std::int64_t{rec.Year} + years, month) + (std::int64_t{rec.MDay} - 1);
    return days * kDay + std::int64_t{rec.Hour} * 3600 + std::int64_t{rec.Min} * 60 + std::int64_t{rec.Sec};
}

namespace {

// The date's fields of a day: days since 1970-01-01.
struct DayFields {
    std::int64_t day = INT64_MIN;
    std::int32_t mday = 0, mon = 0, year = 0, wday = 0, yday = 0;
};

DayFields DateOf(std::int64_t dayNumber) {
    // The day brought into the 400 years from 1970, which the calendar repeats
    // (weekdays too: 146097 days are whole weeks); the cycles go to the year.
    const std::int64_t cycles = FloorDiv(dayNumber, kDaysPer400Years);
    const sys_days date{days{static_cast<int>(dayNumber - cycles * kDaysPer400Years)}};
    const year_month_day civil{date};
    const sys_days newYear{civil.year() / January / 1};
    const std::int64_t year = std::int64_t{static_cast<int>(civil.year())} + cycles * 400;
    DayFields fields;
    fields.day = dayNumber;
    fields.mday = static_cast<std::int32_t>(static_cast<unsigned>(civil.day()));
    fields.mon = static_cast<std::int32_t>(static_cast<unsigned>(civil.month()));
    // A year beyond 32 bits (fields carried far out of any range) is shown at the nearest end.
    fields.year = static_cast<std::int32_t>(std::clamp<std::int64_t>(year, INT32_MIN, INT32_MAX));
    fields.wday = static_cast<std::int32_t>(weekday{date}.c_encoding()) + 1;
    fields.yday = static_cast<std::int32_t>((date - newYear).count()) + 1;
    return fields;
}

}  // namespace

TTimeRec FieldsOf(LocalSeconds local, bool isDst) {
    const std::int64_t dayNumber = FloorDiv(local, kDay);
    const auto second = static_cast<std::int32_t>(local - dayNumber * kDay);
    // The last day read, kept: the time values of --exhaustive fall on the
    // same day 86400 times running.
    thread_local DayFields last;
    if (last.day != dayNumber) last = DateOf(dayNumber);
    TTimeRec rec{};
    rec.Sec = second % 60;
    rec.Min = second / 60 % 60;
    rec.Hour = second / 3600;
    rec.MDay = last.mday;
    rec.Mon = last.mon;
    rec.Year = last.year;
    rec.WDay = last.wday;
    rec.YDay = last.yday;
    rec.IsDst = isDst ? 1 : 0;
    return rec;
}

}  // namespace check
