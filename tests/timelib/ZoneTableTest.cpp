// The zone table that cmktime searches on POSIX systems: it gives what its
// zone function gives at every instant, and cmktime's answers from it are
// the search's answers from the C library's own zone.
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

// Every change one a year, from 1902 on: as many states as the table holds.
MadeZone Yearly(int count) {
    MadeZone zone{kStandard, {}};
    for (int i = 0; i < count; ++i)
        zone.changes.push_back({kFirst + 31557600LL * (i + 1), i % 2 == 0 ? kDaylight : kStandard});
    return zone;
}

class TableCases : public ::testing::TestWithParam<TableCase> {};

// The instants where a table can go wrong: each change's first second and
// the one before it, the range's ends, and instants between.
TEST_P(TableCases, GivesTheZoneAtEveryInstant) {
    const MadeZone &zone = GetParam().zone;
    ZoneTable<384> table{};
    ASSERT_TRUE(table.Build(kFirst, zone));
    EXPECT_EQ(table.Count(), zone.changes.size() + 1);
    std::vector<std::int64_t> instants{kFirst, kFirst + 1, kLast - 1, kLast, 0};
    for (const Change &change : zone.changes)
        for (const std::int64_t delta : {-86400, -1, 0, 1, 86400})
            if (change.at + delta >= kFirst && change.at + delta <= kLast) instants.push_back(change.at + delta);
    std::mt19937 random(31);
    for (int i = 0; i < 2000; ++i) instants.push_back(std::uniform_int_distribution<std::int64_t>(kFirst, kLast)(random));
    for (const std::int64_t t : instants) {
        ZoneState expected, got;
        zone(t, expected);
        ASSERT_TRUE(table(t, got)) << t;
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
        TableCase{"changes_at_the_range_ends", {kStandard, {{kFirst + 1, kDaylight}, {kLast, kStandard}}}},
        // The flag alone changes, as in Dublin's zone data.
        TableCase{"the_flag_alone", {kStandard, {{0, {-18000, true}}, {86400 * 30, kStandard}}}},
        TableCase{"the_offset_alone", {{28800, false}, {{1267711200, {39600, false}}, {1268992800, {28800, false}}}}},
        TableCase{"as_many_states_as_it_holds", Yearly(135)}),
    [](const ::testing::TestParamInfo<TableCase> &row) { return std::string(row.param.why); });

TEST(ZoneTable, MoreStatesThanItHoldsIsNoTable) {
    ZoneTable<64> table{};
    EXPECT_TRUE(table.Build(kFirst, Yearly(63)));
    EXPECT_FALSE(table.Build(kFirst, Yearly(64)));
    EXPECT_EQ(table.Count(), 0u);
    ZoneState state;
    EXPECT_FALSE(table(0, state));
}

TEST(ZoneTable, AZoneThatCannotBeReadIsNoTable) {
    ZoneTable<16> table{};
    const auto failsAfter1970 = [](std::int64_t t, ZoneState &state) {
        state = kStandard;
        return t < 0;
    };
    EXPECT_FALSE(table.Build(kFirst, failsAfter1970));
    EXPECT_EQ(table.Count(), 0u);
    // An offset of more than a day is no zone the search is made for.
    const auto farOff = [](std::int64_t t, ZoneState &state) {
        state = {t < 0 ? 0 : 90000, false};
        return true;
    };
    EXPECT_FALSE(table.Build(kFirst, farOff));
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
    ZoneTable<384> table{};
    ASSERT_TRUE(table.Build(kFirst, LibraryZone));
    std::vector<std::int64_t> changes;
    for (std::size_t i = 1; i < table.Count(); ++i) changes.push_back(table.From(i));
    for (const std::int64_t at : changes)
        for (const std::int64_t t : {at - 1, at}) {
            ZoneState fromTable, fromLibrary;
            ASSERT_TRUE(table(t, fromTable));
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
        table(at - 1, before);
        table(at, after);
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
