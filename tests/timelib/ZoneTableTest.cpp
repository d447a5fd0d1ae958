// The zone table that cmktime searches on POSIX systems: it gives what its
// zone function gives at every instant, whatever is asked first, and
// cmktime's answers from it are the search's answers from the C library's
// own zone.
#include "ZoneTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "LocalSearch.h"
#include "TestZone.h"
#include "quilvex.h"

namespace {

using quilvex::ZoneState;
using quilvex::ZoneTable;

constexpr std::int64_t kFirst = INT32_MIN, kLast = INT32_MAX;

// A zone of given changes: the state from each change's instant on.
struct Change {
    std::int64_t at;
    ZoneState state;
};
struct MadeZone {
    ZoneState initial;
    std::vector<Change> changes;  // in order
    bool operator()(std::int64_t t, ZoneState &state) const {
        state = initial;
        for (const Change &change : changes)
            if (change.at <= t) state = change.state;
        return true;
    }
};

constexpr ZoneState kStandard{-18000, false}, kDaylight{-14400, true};

struct TableCase {
    const char *why;
    MadeZone zone;
};
std::ostream &operator<<(std::ostream &out, const TableCase &c) { return out << c.why; }

// Changes every `apart` seconds from `from` on, `count` of them.
MadeZone Every(std::int64_t from, std::int64_t apart, int count) {
    MadeZone zone{kStandard, {}};
    for (int i = 0; i < count; ++i) zone.changes.push_back({from + apart * i, i % 2 == 0 ? kDaylight : kStandard});
    return zone;
}

// The instants where a table can go wrong: each change's first second and
// the one before it, the range's ends, the parts' ends, and instants between.
std::vector<std::int64_t> Instants(const MadeZone &zone) {
    std::vector<std::int64_t> instants{kFirst, kFirst + 1, kLast - 1, kLast, -1, 0};
    for (std::int64_t end = kFirst + ZoneTable::kPartLength; end <= kLast; end += ZoneTable::kPartLength)
        for (const std::int64_t t : {end - 1, end}) instants.push_back(t);
    for (const Change &change : zone.changes)
        for (const std::int64_t delta : {-86400, -1, 0, 1, 86400})
            if (change.at + delta >= kFirst && change.at + delta <= kLast) instants.push_back(change.at + delta);
    std::mt19937 random(31);
    for (int i = 0; i < 2000; ++i) instants.push_back(std::uniform_int_distribution<std::int64_t>(kFirst, kLast)(random));
    return instants;
}

class TableCases : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableCases, GivesTheZoneAtEveryInstant) {
    const MadeZone &zone = GetParam().zone;
    ZoneTable table{};
    for (const std::int64_t t : Instants(zone)) {
        ZoneState expected, got;
        zone(t, expected);
        ASSERT_TRUE(table.At(t, got, zone)) << t;
        EXPECT_EQ(got.offset, expected.offset) << "at " << t;
        EXPECT_EQ(got.isDst, expected.isDst) << "at " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TableCases,
    ::testing::Values(
        TableCase{"no_change", {kStandard, {}}},
        TableCase{"a_year_of_daylight_saving", {kStandard, {{1615705200, kDaylight}, {1636264800, kStandard}}}},
        // Freetown's two changes of 1939, the closest in the zone data.
        TableCase{"the_closest_changes", {kStandard, {{-1000000000, kDaylight}, {-1000000000 + 344400, kStandard}}}},
        // Readings fall every two days from the range's first second: a
        // change on one of them, and one a second after one.
        TableCase{"changes_on_and_just_after_a_reading",
                  {kStandard, {{kFirst + 172800 * 1000, kDaylight}, {kFirst + 172800 * 2000 + 1, kStandard}}}},
        // A part's first second is the last reading of the part before.
        TableCase{"changes_at_the_ends_of_a_part",
                  {kStandard,
                   {{kFirst + ZoneTable::kPartLength, kDaylight}, {kFirst + 3 * ZoneTable::kPartLength - 1, kStandard}}}},
        TableCase{"changes_at_the_range_ends", {kStandard, {{kFirst + 1, kDaylight}, {kLast, kStandard}}}},
        // The flag alone changes, as in Dublin's zone data.
        TableCase{"the_flag_alone", {kStandard, {{0, {-18000, true}}, {86400 * 30, kStandard}}}},
        TableCase{"the_offset_alone", {{28800, false}, {{1267711200, {39600, false}}, {1268992800, {28800, false}}}}},
        TableCase{"as_many_changes_as_a_part_holds", Every(kFirst + 86400, 400000, 4)},
        // More than a part holds: that part is the zone function's own.
        TableCase{"more_changes_than_a_part_holds", Every(kFirst + 86400, 400000, 9)},
        TableCase{"a_change_every_five_days_for_ten_years", Every(0, 432000, 730)}),
    [](const ::testing::TestParamInfo<TableCase> &row) { return std::string(row.param.why); });

// Two changes within two days break the premise the table rests on; what it
// gives may then differ from the zone, but not with the order of the
// questions: each part comes from readings fixed in advance.
TEST(ZoneTable, WhatItGivesDependsOnTheZoneAloneInAnyOrder) {
    const MadeZone blips{kStandard, {{1000000000, kDaylight}, {1000000000 + 3600, kStandard},
                                     {1000050000, kDaylight}, {1000100000, kStandard}}};
    std::vector<std::int64_t> instants = Instants(blips);
    ZoneTable forward{}, backward{};
    std::vector<ZoneState> first(instants.size()), second(instants.size());
    for (std::size_t i = 0; i < instants.size(); ++i) forward.At(instants[i], first[i], blips);
    for (std::size_t i = instants.size(); i-- > 0;) backward.At(instants[i], second[i], blips);
    for (std::size_t i = 0; i < instants.size(); ++i) {
        EXPECT_EQ(first[i].offset, second[i].offset) << "at " << instants[i];
        EXPECT_EQ(first[i].isDst, second[i].isDst) << "at " << instants[i];
    }
    // And again after Forget, from the other end.
    forward.Forget();
    for (std::size_t i = instants.size(); i-- > 0;) {
        ZoneState state;
        forward.At(instants[i], state, blips);
        EXPECT_EQ(state.offset, first[i].offset) << "at " << instants[i];
    }
}

TEST(ZoneTable, AZoneThatCannotBeReadIsAskedDirectly) {
    ZoneTable table{};
    const auto failsBefore1970 = [](std::int64_t t, ZoneState &state) {
        state = t < 86400 * 365 ? kStandard : kDaylight;
        return t >= 0;
    };
    for (const std::int64_t t : {std::int64_t{kFirst}, std::int64_t{-1}, std::int64_t{0}, std::int64_t{86400 * 365},
                                 std::int64_t{kLast}}) {
        ZoneState expected, got;
        EXPECT_EQ(table.At(t, got, failsBefore1970), failsBefore1970(t, expected)) << t;
        if (t >= 0) {
            EXPECT_EQ(got.isDst, expected.isDst) << t;
        }
    }
    ZoneState state;
    EXPECT_FALSE(table.At(std::int64_t{kLast} + 1, state, failsBefore1970));
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)

// The C library's zone at t, read directly: what cmktime searched before it
// had a table.
bool LibraryZone(std::int64_t t, ZoneState &state) {
    const std::time_t value = static_cast<std::time_t>(t);
    std::tm tm{};
    if (localtime_r(&value, &tm) == nullptr) return false;
    state = {tm.tm_gmtoff, tm.tm_isdst > 0};
    return true;
}

bool InZoneData(const std::string &zone) {
    if (zone.find('/') == std::string::npos) return true;  // a POSIX rule
    std::FILE *file = std::fopen(("/usr/share/zoneinfo/" + zone).c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

class LibraryZones : public ::testing::TestWithParam<const char *> {};

// The table against the C library in zones with gaps, overlaps, a flag
// without a change of offset and changes without daylight saving: every
// instant it holds a change at, and cmktime against the search on the C
// library's zone for records at each change and across the range.
TEST_P(LibraryZones, CmktimeAnswersAsTheSearchOnTheLibrarysZone) {
    const char *name = GetParam();
    if (!InZoneData(name)) GTEST_SKIP() << name << " is not in this system's zone data";
    test::UseZone(name);
    // The zone's changes, found second by second from readings an hour apart.
    std::vector<std::int64_t> changes;
    ZoneState previous;
    LibraryZone(kFirst, previous);
    for (std::int64_t t = kFirst + 3600; t <= kLast; t += 3600) {
        ZoneState state;
        LibraryZone(t, state);
        if (state.offset == previous.offset && state.isDst == previous.isDst) continue;
        std::int64_t change = t;
        for (ZoneState earlier; LibraryZone(change - 1, earlier) && earlier.offset == state.offset &&
                                earlier.isDst == state.isDst;)
            --change;
        changes.push_back(change);
        previous = state;
    }
    ZoneTable table{};
    for (const std::int64_t at : changes)
        for (const std::int64_t t : {at - 1, at}) {
            ZoneState fromTable, fromLibrary;
            ASSERT_TRUE(table.At(t, fromTable, LibraryZone));
            ASSERT_TRUE(LibraryZone(t, fromLibrary));
            EXPECT_EQ(fromTable.offset, fromLibrary.offset) << name << " at " << t;
            EXPECT_EQ(fromTable.isDst, fromLibrary.isDst) << name << " at " << t;
        }

    std::vector<TTimeRec> records;
    const auto localOf = [](std::int64_t t) {
        TTimeRec rec{};
        quilvex::FillFromCalendarSeconds(rec, t, false);
        return rec;
    };
    // Each change's local times from two hours before to two after, read
    // with either offset: the skipped and repeated times and their edges.
    for (const std::int64_t at : changes) {
        ZoneState before, after;
        LibraryZone(at - 1, before);
        LibraryZone(at, after);
        for (const std::int64_t offset : {before.offset, after.offset})
            for (std::int64_t delta = -7200; delta <= 7200; delta += 900)
                for (const std::int64_t edge : {std::int64_t{0}, std::int64_t{-1}})
                    records.push_back(localOf(at + offset + delta + edge));
    }
    // Across the range, and fields out of their ranges.
    std::mt19937 random(47);
    const auto pick = [&](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
    for (int i = 0; i < 1500; ++i)
        records.push_back(TTimeRec{pick(-100, 4000), pick(-100, 200), pick(-30, 50), pick(-40, 70), pick(-30, 40),
                                   pick(1900, 2039), 0, 0, -1});
    std::size_t answered = 0;
    for (const TTimeRec &record : records)
        for (const int isDst : {-1, 0, 1}) {
            TTimeRec fromTable = record, fromLibrary = record;
            fromTable.IsDst = fromLibrary.IsDst = isDst;
            std::int32_t tableTime = 0, libraryTime = 0;
            const std::int32_t tableResult = cmktime(&fromTable, &tableTime);
            const std::int32_t libraryResult =
                quilvex::MkTimeBySearch(&fromLibrary, &libraryTime, kFirst, LibraryZone);
            ASSERT_EQ(tableResult, libraryResult) << name;
            if (tableResult != 1) continue;
            ++answered;
            EXPECT_EQ(tableTime, libraryTime) << name << " " << record.Year << "-" << record.Mon << "-" << record.MDay
                                              << " " << record.Hour << ":" << record.Min << ":" << record.Sec
                                              << " isdst " << isDst;
            EXPECT_EQ(fromTable.IsDst, fromLibrary.IsDst) << name;
            EXPECT_EQ(fromTable.Hour, fromLibrary.Hour) << name;
        }
    EXPECT_GT(answered, records.size());  // most of the records, in each flag
}

INSTANTIATE_TEST_SUITE_P(Zones, LibraryZones,
                         ::testing::Values("UTC0", "EST5EDT", "America/New_York", "Asia/Kathmandu", "Europe/Dublin",
                                           "Australia/Lord_Howe", "Antarctica/Casey", "Africa/Freetown",
                                           "Europe/London"),
                         [](const ::testing::TestParamInfo<const char *> &row) {
                             std::string name = row.param;
                             for (char &c : name)
                                 if (c == '/') c = '_';
                             return name;
                         });

#endif

}  // namespace
