#include "Records.h"

#include <algorithm>
#include <iterator>

namespace check {
namespace {

// What a breaking call finds in the record before it writes: no field a
// real answer has, so that a field it leaves alone shows.
constexpr TTimeRec kUnwritten{-77, -77, -77, -77, -77, -77, -77, -77, -77};
// What mktime finds in the time value before it writes.
constexpr std::int32_t kUnwrittenTime = 0x13572468;

Record TimeValueRecord(Call call, std::int64_t t) {
    return {call, kUnwritten, static_cast<std::int32_t>(t)};
}

Record CalendarRecord(TTimeRec rec, std::int32_t isDst) {
    // The weekday and year day are no input: values no answer has.
    rec.WDay = 0;
    rec.YDay = -1;
    rec.IsDst = isDst;
    return {Call::MkTime, rec, kUnwrittenTime};
}

void AddCalendarTimes(std::vector<Record> &records, std::initializer_list<LocalSeconds> times) {
    for (const LocalSeconds local : times)
        for (const std::int32_t isDst : {-1, 0, 1}) records.push_back(CalendarRecord(FieldsOf(local, false), isDst));
}

// splitmix64: a good 64-bit mix of the seed and the index.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15u;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
    return x ^ (x >> 31);
}

class Draw {
public:
    explicit Draw(std::uint64_t state) : state_(state) {}
    std::uint64_t Next() { return state_ = Mix(state_); }
    // Uniform in [low, high].
    std::int64_t Between(std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    template <typename T, std::size_t N> T OneOf(const T (&values)[N]) { return values[Next() % N]; }

private:
    std::uint64_t state_;
};

}  // namespace

std::vector<Record> EdgeRecords(const Zone *zone, std::int64_t firstTimeValue) {
    std::vector<Record> records;
    const Call breaking = zone != nullptr ? Call::LocalTime : Call::GmTime;
    constexpr std::int64_t kEnds[] = {INT32_MIN, std::int64_t{INT32_MIN} + 1, -1, 0, 1, std::int64_t{INT32_MAX} - 1,
                                      INT32_MAX};
    for (const std::int64_t t : kEnds) records.push_back(TimeValueRecord(breaking, t));
    if (zone == nullptr) return records;

    // The calendar times just inside and just outside the range's ends.
    for (const std::int64_t end : {std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}, firstTimeValue}) {
        const LocalSeconds local = end + zone->At(end).offset;
        AddCalendarTimes(records, {local - 1, local, local + 1});
    }

    // Every change within the range: the instants around it, and the local
    // times around and inside its gap or overlap.
    const auto &periods = zone->Periods();
    for (const std::size_t i : zone->ChangesBetween(firstTimeValue, INT32_MAX)) {
        const std::int64_t at = periods[i].start;
        for (const std::int64_t t : {at - 1, at, at + 1})
            if (t >= firstTimeValue && t <= INT32_MAX) records.push_back(TimeValueRecord(Call::LocalTime, t));
        const LocalSeconds low = at + std::min(periods[i - 1].offset, periods[i].offset);
        const LocalSeconds high = at + std::max(periods[i - 1].offset, periods[i].offset);
        if (low == high) AddCalendarTimes(records, {low - 1, low, low + 1});
        else AddCalendarTimes(records, {low - 1, low, low + (high - low) / 2, high - 1, high});
    }
    return records;
}

Record RandomRecord(std::uint64_t seed, std::uint64_t index, std::uint64_t count, bool gmtime) {
    Draw draw(Mix(seed) ^ Mix(index * 2 + 1));
    if (index < count || gmtime) {
        const auto t = static_cast<std::int32_t>(static_cast<std::uint32_t>(draw.Next()));
        return TimeValueRecord(gmtime ? Call::GmTime : Call::LocalTime, t);
    }
    TTimeRec rec{};
    const std::uint64_t shape = draw.Next() % 8;
    if (shape == 0) {
        // A calendar time within three days of either end of the range.
        const std::int64_t end = draw.Next() % 2 == 0 ? std::int64_t{INT32_MIN} : std::int64_t{INT32_MAX};
        rec = FieldsOf(end + draw.Between(-3 * kDay, 3 * kDay), false);
    } else {
        rec.Year = static_cast<std::int32_t>(draw.Between(1899, 2040));
        rec.Mon = static_cast<std::int32_t>(draw.Between(1, 12));
        rec.MDay = static_cast<std::int32_t>(draw.Between(1, 31));
        rec.Hour = static_cast<std::int32_t>(draw.Between(0, 23));
        rec.Min = static_cast<std::int32_t>(draw.Between(0, 59));
        rec.Sec = static_cast<std::int32_t>(draw.Between(0, 59));
    }
    // Half the records have fields out of range: one or two, of the values
    // where carrying goes wrong, or near the 32-bit ends.
    if (draw.Next() % 2 == 0) {
        static constexpr std::int32_t kExtreme[] = {INT32_MIN, INT32_MIN + 1, INT32_MAX - 1, INT32_MAX};
        const std::uint64_t fields = 1 + draw.Next() % 2;
        for (std::uint64_t n = 0; n < fields; ++n) {
            const bool extreme = draw.Next() % 8 == 0;
            switch (draw.Next() % 6) {
            case 0: rec.Mon = extreme ? draw.OneOf(kExtreme) : draw.OneOf({0, 13, -25}); break;
            case 1: rec.MDay = extreme ? draw.OneOf(kExtreme) : draw.OneOf({0, -40, 400}); break;
            case 2: rec.Hour = extreme ? draw.OneOf(kExtreme) : draw.OneOf({24, -1}); break;
            case 3: rec.Min = extreme ? draw.OneOf(kExtreme) : 60; break;
            case 4: rec.Sec = extreme ? draw.OneOf(kExtreme) : draw.OneOf({60, 61, -1}); break;
            default: rec.Year = extreme ? draw.OneOf(kExtreme) : draw.OneOf({1901, 1969, 1970, 2038}); break;
            }
        }
    }
    // Each IsDst, and now and then one that is taken as it: 2 as 1, -5 as -1.
    static constexpr std::int32_t kIsDst[] = {-1, 0, 1, -1, 0, 1, -1, 0, 1, 2, -5};
    return CalendarRecord(rec, draw.OneOf(kIsDst));
}

std::vector<Unit> Units(std::size_t zones, std::uint64_t count, bool exhaustive) {
    std::vector<Unit> units;
    constexpr std::uint64_t kRangeUnit = std::uint64_t{1} << 26;  // 64 units cover the range
    const auto add = [&](std::uint32_t zone, std::uint64_t randomRecords) {
        units.push_back({zone, Part::Edges, 0, 0});
        if (randomRecords > 0) units.push_back({zone, Part::Random, 0, randomRecords});
        if (exhaustive)
            for (std::int64_t first = INT32_MIN; first <= INT32_MAX; first += static_cast<std::int64_t>(kRangeUnit))
                units.push_back({zone, Part::Range, first, kRangeUnit});
    };
    for (std::size_t zone = 0; zone < zones; ++zone) add(static_cast<std::uint32_t>(zone), 2 * count);
    add(kGmtime, count);
    return units;
}

}  // namespace check
