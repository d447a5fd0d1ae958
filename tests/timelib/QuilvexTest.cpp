#include "quilvex.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>

#include "TestZone.h"

// Global, where argument-dependent lookup finds them for the C struct.
bool operator==(const TTimeRec &a, const TTimeRec &b) {
    return a.Sec == b.Sec && a.Min == b.Min && a.Hour == b.Hour && a.MDay == b.MDay && a.Mon == b.Mon &&
           a.Year == b.Year && a.WDay == b.WDay && a.YDay == b.YDay && a.IsDst == b.IsDst;
}

std::ostream &operator<<(std::ostream &out, const TTimeRec &r) {
    return out << r.Year << '-' << r.Mon << '-' << r.MDay << ' ' << r.Hour << ':' << r.Min << ':' << r.Sec
               << " wday " << r.WDay << " yday " << r.YDay << " dst " << r.IsDst;
}

namespace {

using test::kIndia;
using test::kKiribati;
using test::kSamoa;
using test::kNewYork;
using test::kUtc;
using test::UseZone;

// The first time value the library answers for: the Windows C run-time has no
// time before 1970-01-01 00:00:00 UTC.
#if defined(_WIN32)
constexpr std::int64_t kFirstTimeVal = 0;
#else
constexpr std::int64_t kFirstTimeVal = INT32_MIN;
#endif

// The C run-time's own UTC breakdown.
bool GmTimeOf(std::int32_t value, std::tm &tm) {
    const std::time_t t = value;
#if defined(_WIN32)
    return gmtime_s(&tm, &t) == 0;
#else
    return gmtime_r(&t, &tm) != nullptr;
#endif
}

TTimeRec Local(int year, int mon, int mday, int hour, int min, int sec, int isDst = -1) {
    return TTimeRec{sec, min, hour, mday, mon, year, 0, 0, isDst};
}

struct MkCase {
    const char *why;
    const char *zone;
    TTimeRec in;
    std::int32_t result;
    std::int32_t timeVal;  // when result is 1
    TTimeRec out;          // the record afterwards
};

std::ostream &operator<<(std::ostream &out, const MkCase &c) { return out << c.why; }

class MkTimeCases : public ::testing::TestWithParam<MkCase> {};

TEST_P(MkTimeCases, NormalisesTheRecordOrGivesNoAnswer) {
    const MkCase &c = GetParam();
    UseZone(c.zone);
    const bool answered = c.result == 1 && c.timeVal >= kFirstTimeVal;
    TTimeRec rec = c.in;
    std::int32_t timeVal = 12345;
    EXPECT_EQ(cmktime(&rec, &timeVal), answered ? 1 : 0);
    EXPECT_EQ(timeVal, answered ? c.timeVal : 12345);
    EXPECT_EQ(rec, answered ? c.out : c.in);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MkTimeCases,
    ::testing::Values(
        MkCase{"initial_values", kUtc, Local(1980, 1, 1, 12, 25, 0), 1, 315577500,
               TTimeRec{0, 25, 12, 1, 1, 1980, 3, 1, 0}},
        MkCase{"day_32_carries", kUtc, Local(1980, 1, 32, 0, 0, 0), 1, 318211200,
               TTimeRec{0, 0, 0, 1, 2, 1980, 6, 32, 0}},
        MkCase{"negative_fields_borrow", kUtc, Local(1970, 1, 1, 0, 0, -1), 1, -1,
               TTimeRec{59, 59, 23, 31, 12, 1969, 4, 365, 0}},
        MkCase{"month_0_is_last_december", kUtc, Local(1980, 0, 1, 0, 0, 0), 1, 312854400,
               TTimeRec{0, 0, 0, 1, 12, 1979, 7, 335, 0}},
        MkCase{"last_second", kUtc, Local(2038, 1, 19, 3, 14, 7), 1, INT32_MAX,
               TTimeRec{7, 14, 3, 19, 1, 2038, 3, 19, 0}},
        MkCase{"first_second", kUtc, Local(1901, 12, 13, 20, 45, 52), 1, INT32_MIN,
               TTimeRec{52, 45, 20, 13, 12, 1901, 6, 347, 0}},
        MkCase{"past_the_last_second", kUtc, Local(2038, 1, 19, 3, 14, 8), 0, 0, {}},
        MkCase{"before_the_first_second", kUtc, Local(1901, 12, 13, 20, 45, 51), 0, 0, {}},
        MkCase{"extreme_year", kUtc, Local(INT32_MAX, 1, 1, 0, 0, 0), 0, 0, {}},
        MkCase{"extreme_fields", kUtc, TTimeRec{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, 0, 0, 0},
               0, 0, {}},
        MkCase{"long_day_carry", kUtc, Local(1970, 1, 24856, 3, 14, 7), 1, INT32_MAX,
               TTimeRec{7, 14, 3, 19, 1, 2038, 3, 19, 0}},
        MkCase{"extremes_that_cancel", kUtc, Local(INT32_MAX, INT32_MIN, 1, 0, 0, 0), 0, 0, {}},
        MkCase{"summer_decided_by_the_zone", kNewYork, Local(2021, 7, 1, 12, 0, 0), 1, 1625155200,
               TTimeRec{0, 0, 12, 1, 7, 2021, 5, 182, 1}},
        MkCase{"winter_decided_by_the_zone", kNewYork, Local(2021, 1, 1, 12, 0, 0), 1, 1609520400,
               TTimeRec{0, 0, 12, 1, 1, 2021, 6, 1, 0}},
        MkCase{"standard_time_asked_in_summer", kNewYork, Local(2021, 7, 1, 12, 0, 0, 0), 1, 1625158800,
               TTimeRec{0, 0, 13, 1, 7, 2021, 5, 182, 1}},
        MkCase{"half_hour_offset", kIndia, Local(1980, 1, 1, 5, 30, 0), 1, 315532800,
               TTimeRec{0, 30, 5, 1, 1, 1980, 3, 1, 0}},
        MkCase{"half_hour_offset_at_the_last_second", kIndia, Local(2038, 1, 19, 8, 44, 7), 1, INT32_MAX,
               TTimeRec{7, 44, 8, 19, 1, 2038, 3, 19, 0}},
        MkCase{"half_hour_offset_past_it", kIndia, Local(2038, 1, 19, 8, 44, 8), 0, 0, {}},
        MkCase{"fourteen_hours_east_at_the_last_second", kKiribati, Local(2038, 1, 19, 17, 14, 7), 1, INT32_MAX,
               TTimeRec{7, 14, 17, 19, 1, 2038, 3, 19, 0}},
        MkCase{"fourteen_hours_east_past_it", kKiribati, Local(2038, 1, 19, 17, 14, 8), 0, 0, {}},
        MkCase{"fourteen_hours_east_at_the_first_second", kKiribati, Local(1901, 12, 14, 10, 45, 52), 1, INT32_MIN,
               TTimeRec{52, 45, 10, 14, 12, 1901, 7, 348, 0}},
        MkCase{"fourteen_hours_east_before_it", kKiribati, Local(1901, 12, 14, 10, 45, 51), 0, 0, {}},
        MkCase{"fourteen_hours_east_at_time_value_0", kKiribati, Local(1970, 1, 1, 14, 0, 0), 1, 0,
               TTimeRec{0, 0, 14, 1, 1, 1970, 5, 1, 0}},
        MkCase{"fourteen_hours_east_asked_daylight_at_the_last_second", kKiribati, Local(2038, 1, 19, 17, 14, 7, 1), 1,
               INT32_MAX, TTimeRec{7, 14, 17, 19, 1, 2038, 3, 19, 0}},
        MkCase{"eleven_hours_west_at_the_first_second", kSamoa, Local(1901, 12, 13, 9, 45, 52), 1, INT32_MIN,
               TTimeRec{52, 45, 9, 13, 12, 1901, 6, 347, 0}},
        MkCase{"eleven_hours_west_at_the_last_second", kSamoa, Local(2038, 1, 18, 16, 14, 7), 1, INT32_MAX,
               TTimeRec{7, 14, 16, 18, 1, 2038, 2, 18, 0}},
        MkCase{"eleven_hours_west_past_it", kSamoa, Local(2038, 1, 18, 16, 14, 8), 0, 0, {}},
        MkCase{"eleven_hours_west_at_time_value_0", kSamoa, Local(1969, 12, 31, 13, 0, 0), 1, 0,
               TTimeRec{0, 0, 13, 31, 12, 1969, 4, 365, 0}}),
    [](const auto &row) { return std::string(row.param.why); });

// Records where a zone skips or repeats local time, or has no time of the kind
// asked, with the answers the zone data give (zdump -v) under the library's
// rule. Each is asked first, then after each of a table of other calls (other
// seasons, other years, the instants on either side of the change), and must
// give the same answer every time.
struct SameCase {
    const char *why;
    const char *zone;
    TTimeRec in;
    std::int32_t timeVal;
    TTimeRec local;  // the record written back (WDay and YDay aside)
    int engineIsDst;  // the written-back flag in the browser, whose engine gives offsets only
    bool asksTheZoneDataFlag = false;  // the answer rests on a flag the browser can only guess
};

std::ostream &operator<<(std::ostream &out, const SameCase &c) { return out << c.why; }

// Whether this system's C run-time reads the zone: Windows' reads POSIX TZ
// strings only; a POSIX system needs the zone's file in its zone data.
bool ZoneAvailable(const std::string &zone) {
#if defined(_WIN32)
    return zone == kNewYork;
#elif defined(__EMSCRIPTEN__)
    (void)zone;
    return true;
#else
    if (zone == kNewYork) return true;
    std::FILE *file = std::fopen(("/usr/share/zoneinfo/" + zone).c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
#endif
}

class SameRecordSameAnswer : public ::testing::TestWithParam<SameCase> {};

TEST_P(SameRecordSameAnswer, WhateverWasAskedBefore) {
    const SameCase &c = GetParam();
    if (!ZoneAvailable(c.zone)) GTEST_SKIP() << c.zone << " is not in this system's zone rules";
#if defined(__EMSCRIPTEN__)
    if (c.asksTheZoneDataFlag) GTEST_SKIP() << "the browser's guess of the daylight saving flag differs here";
#endif
    UseZone(c.zone);
    TTimeRec expected = c.local;
#if defined(__EMSCRIPTEN__)
    expected.IsDst = c.engineIsDst;
#endif
    const auto check = [&](const std::string &after) {
        TTimeRec rec = c.in;
        std::int32_t timeVal = 0;
        ASSERT_EQ(cmktime(&rec, &timeVal), 1) << after;
        EXPECT_EQ(timeVal, c.timeVal) << after;
        TTimeRec fields = rec;
        fields.WDay = fields.YDay = 0;
        EXPECT_EQ(fields, expected) << after;
        TTimeRec broken{};
        ASSERT_EQ(clocaltime(&broken, &timeVal), 1);
        EXPECT_EQ(rec, broken) << after << ": the record is the answer's local time";
    };
    check("asked first");

    // Calls that move a search that starts where the last one ended.
    const TTimeRec earlier[] = {Local(2021, 1, 15, 12, 0, 0),  Local(2021, 7, 15, 12, 0, 0),
                                Local(1980, 1, 15, 12, 0, 0),  Local(2010, 1, 15, 12, 0, 0),
                                Local(2021, 1, 15, 12, 0, 0, 1), Local(2021, 7, 15, 12, 0, 0, 0),
                                Local(1986, 1, 1, 0, 30, 0),   Local(2037, 6, 1, 0, 0, 0)};
    for (const TTimeRec &before : earlier) {
        TTimeRec rec = before;
        std::int32_t timeVal = 0;
        cmktime(&rec, &timeVal);
        std::ostringstream after;
        after << "after " << before;
        check(after.str());
    }
    // The instants on either side of the change, made again from their local time.
    for (const std::int32_t delta : {-7200, -3600, -1, 1, 3600, 7200}) {
        std::int32_t timeVal = c.timeVal + delta;
        TTimeRec rec{};
        ASSERT_EQ(clocaltime(&rec, &timeVal), 1);
        std::int32_t made = 0;
        cmktime(&rec, &made);
        check("after the local time of the answer " + std::to_string(delta) + " s");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SameRecordSameAnswer,
    ::testing::Values(
        // New York, 2021: 02:00 EST became 03:00 EDT on 14 March (07:00 UTC);
        // 02:00 EDT became 01:00 EST on 7 November (06:00 UTC).
        SameCase{"new_york_skipped_read_with_the_offset_before", kNewYork, Local(2021, 3, 14, 2, 30, 0), 1615707000,
                 Local(2021, 3, 14, 3, 30, 0, 1), 1},
        SameCase{"new_york_skipped_asked_standard", kNewYork, Local(2021, 3, 14, 2, 30, 0, 0), 1615707000,
                 Local(2021, 3, 14, 3, 30, 0, 1), 1},
        SameCase{"new_york_skipped_asked_daylight", kNewYork, Local(2021, 3, 14, 2, 30, 0, 1), 1615703400,
                 Local(2021, 3, 14, 1, 30, 0, 0), 0},
        SameCase{"new_york_repeated_the_earlier", kNewYork, Local(2021, 11, 7, 1, 30, 0), 1636263000,
                 Local(2021, 11, 7, 1, 30, 0, 1), 1},
        SameCase{"new_york_repeated_asked_standard", kNewYork, Local(2021, 11, 7, 1, 30, 0, 0), 1636266600,
                 Local(2021, 11, 7, 1, 30, 0, 0), 0},
        SameCase{"new_york_repeated_asked_daylight", kNewYork, Local(2021, 11, 7, 1, 30, 0, 1), 1636263000,
                 Local(2021, 11, 7, 1, 30, 0, 1), 1},
        SameCase{"new_york_a_day_of_seconds_is_the_same_clock_time", kNewYork, Local(2021, 3, 13, 12, 0, 86400),
                 1615737600, Local(2021, 3, 14, 12, 0, 0, 1), 1},
        SameCase{"new_york_summer_asked_standard", kNewYork, Local(2021, 7, 1, 12, 0, 0, 0), 1625158800,
                 Local(2021, 7, 1, 13, 0, 0, 1), 1},
        SameCase{"new_york_winter_asked_daylight", kNewYork, Local(2021, 1, 1, 12, 0, 0, 1), 1609516800,
                 Local(2021, 1, 1, 11, 0, 0, 0), 0},
        // Kathmandu: +05:30 became +05:45 at 1986-01-01 00:00 (1985-12-31
        // 18:30 UTC), skipping 00:00 to 00:15; never daylight saving time,
        // though the browser's guess takes +05:45 for it in the two years
        // after, whose neighbours had +05:30.
        SameCase{"kathmandu_skipped_quarter_hour", "Asia/Kathmandu", Local(1986, 1, 1, 0, 7, 0), 504902220,
                 Local(1986, 1, 1, 0, 22, 0, 0), 1},
        SameCase{"kathmandu_daylight_asked_where_there_is_none", "Asia/Kathmandu", Local(1986, 1, 1, 0, 7, 0, 1),
                 504902220, Local(1986, 1, 1, 0, 22, 0, 0), 1, true},
        // Dublin, 2021: GMT became IST (+01) on 28 March at 01:00 UTC and back
        // on 31 October at 01:00 UTC. Its zone data call IST the standard time
        // and GMT the daylight saving time; the browser's guess says otherwise.
        SameCase{"dublin_skipped", "Europe/Dublin", Local(2021, 3, 28, 1, 30, 0), 1616895000,
                 Local(2021, 3, 28, 2, 30, 0, 0), 1},
        SameCase{"dublin_repeated_the_earlier", "Europe/Dublin", Local(2021, 10, 31, 1, 30, 0), 1635640200,
                 Local(2021, 10, 31, 1, 30, 0, 0), 1},
        // Lord Howe, 2021: +11 became +10:30 on 4 April (at 02:00 local) and
        // +10:30 became +11 on 3 October (at 02:00 local): half-hour changes.
        SameCase{"lord_howe_repeated_the_earlier", "Australia/Lord_Howe", Local(2021, 4, 4, 1, 45, 0), 1617461100,
                 Local(2021, 4, 4, 1, 45, 0, 1), 1},
        SameCase{"lord_howe_repeated_asked_standard", "Australia/Lord_Howe", Local(2021, 4, 4, 1, 45, 0, 0),
                 1617462900, Local(2021, 4, 4, 1, 45, 0, 0), 0},
        SameCase{"lord_howe_skipped", "Australia/Lord_Howe", Local(2021, 10, 3, 2, 15, 0), 1633189500,
                 Local(2021, 10, 3, 2, 45, 0, 1), 1},
        SameCase{"lord_howe_skipped_asked_daylight", "Australia/Lord_Howe", Local(2021, 10, 3, 2, 15, 0, 1),
                 1633187700, Local(2021, 10, 3, 1, 45, 0, 0), 0},
        // Casey: +08 became +11 on 2009-10-18 (18:00 UTC) and +11 became +08
        // on 2010-03-04 (15:00 UTC), neither of them daylight saving time;
        // the browser's guess takes +11 for daylight saving time.
        SameCase{"casey_repeated_asked_daylight_where_there_is_none", "Antarctica/Casey",
                 Local(2010, 3, 4, 23, 29, 59, 1), 1267705799, Local(2010, 3, 4, 23, 29, 59, 0), 1},
        SameCase{"casey_repeated_the_earlier", "Antarctica/Casey", Local(2010, 3, 4, 23, 29, 59), 1267705799,
                 Local(2010, 3, 4, 23, 29, 59, 0), 1},
        SameCase{"casey_skipped_three_hours", "Antarctica/Casey", Local(2009, 10, 18, 3, 0, 0), 1255806000,
                 Local(2009, 10, 18, 6, 0, 0, 0), 1}),
    [](const auto &row) { return std::string(row.param.why); });

TEST(BreakDown, EveryTimeValueIsAnsweredAndRoundTripsThroughMkTime) {
    for (const char *zone : {kUtc, kNewYork, kIndia}) {
        UseZone(zone);
        for (std::int64_t t = INT32_MIN; t <= INT32_MAX; t += 999983) {  // a prime step
            std::int32_t timeVal = static_cast<std::int32_t>(t);
            TTimeRec local{}, utc{};
            if (t < kFirstTimeVal) {  // no answer, and nothing written
                EXPECT_EQ(clocaltime(&local, &timeVal), 0) << zone << ' ' << t;
                EXPECT_EQ(cgmtime(&utc, &timeVal), 0) << t;
                EXPECT_EQ(local, TTimeRec{});
                EXPECT_EQ(utc, TTimeRec{});
                continue;
            }
            ASSERT_EQ(clocaltime(&local, &timeVal), 1) << zone << ' ' << t;
            ASSERT_EQ(cgmtime(&utc, &timeVal), 1) << t;
            EXPECT_EQ(utc.IsDst, 0);
            std::tm tm{};
            ASSERT_TRUE(GmTimeOf(timeVal, tm)) << t;
            EXPECT_EQ(utc, (TTimeRec{tm.tm_sec, tm.tm_min, tm.tm_hour, tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                                     tm.tm_wday + 1, tm.tm_yday + 1, 0}))
                << t;

            TTimeRec again = local;
            std::int32_t made = 0;
            ASSERT_EQ(cmktime(&again, &made), 1) << zone << ' ' << local;
            EXPECT_EQ(made, timeVal) << zone << ' ' << local;
            EXPECT_EQ(again, local) << zone;
        }
    }
}

TEST(BreakDown, RangeEndsInUtcAndAHalfHourZone) {
    UseZone(kIndia);
    std::int32_t timeVal = 0;
    TTimeRec rec{};
    ASSERT_EQ(clocaltime(&rec, &timeVal), 1);
    EXPECT_EQ(rec, (TTimeRec{0, 30, 5, 1, 1, 1970, 5, 1, 0}));

    timeVal = INT32_MIN;
    if (kFirstTimeVal == INT32_MIN) {
        ASSERT_EQ(cgmtime(&rec, &timeVal), 1);
        EXPECT_EQ(rec, (TTimeRec{52, 45, 20, 13, 12, 1901, 6, 347, 0}));
    } else {
        EXPECT_EQ(cgmtime(&rec, &timeVal), 0);
        EXPECT_EQ(clocaltime(&rec, &timeVal), 0);
        timeVal = -1;
        EXPECT_EQ(cgmtime(&rec, &timeVal), 0);
        EXPECT_EQ(clocaltime(&rec, &timeVal), 0);
    }
    timeVal = INT32_MAX;
    ASSERT_EQ(cgmtime(&rec, &timeVal), 1);
    EXPECT_EQ(rec, (TTimeRec{7, 14, 3, 19, 1, 2038, 3, 19, 0}));
}

TEST(Quilvex, NullPointersGiveNoAnswer) {
    TTimeRec rec{};
    std::int32_t timeVal = 0;
    EXPECT_EQ(cmktime(nullptr, &timeVal), 0);
    EXPECT_EQ(cmktime(&rec, nullptr), 0);
    EXPECT_EQ(clocaltime(nullptr, &timeVal), 0);
    EXPECT_EQ(cgmtime(&rec, nullptr), 0);
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// cmktime follows TZ as it changes between calls, as mktime does, also where
// two values agree in their first hundreds of characters.
TEST(Quilvex, FollowsEveryChangeOfTz) {
    const std::string name(300, 'A');  // a zone's name, as long as the C library allows
    const struct {
        std::string tz;
        int hoursWest;
    } steps[] = {
        {name + "5", 5}, {name + "3", 3}, {"EST5", 5}, {name + "3", 3}, {"UTC0", 0}, {name + "9", 9}, {name + "9", 9},
    };
    for (const auto &step : steps) {
        ASSERT_EQ(setenv("TZ", step.tz.c_str(), 1), 0);
        const std::string shown = step.tz.size() > 10 ? "..." + step.tz.substr(step.tz.size() - 5) : step.tz;
        TTimeRec rec = Local(1970, 1, 1, 0, 0, 0);
        std::int32_t timeVal = 0;
        ASSERT_EQ(cmktime(&rec, &timeVal), 1) << shown;
        EXPECT_EQ(timeVal, step.hoursWest * 3600) << shown;
    }
    UseZone(kUtc);
}
#endif

}  // namespace
