#include "quilvex.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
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
        MkCase{"half_hour_offset_past_it", kIndia, Local(2038, 1, 19, 8, 44, 8), 0, 0, {}}),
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

}  // namespace
