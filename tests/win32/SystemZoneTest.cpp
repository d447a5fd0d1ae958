// Without TZ the Windows C run-time, and so the time library, takes the
// system's time zone. A program of its own: once the run-time has read the
// system zone, Wine's keeps part of it (the daylight saving bias) when TZ is
// set again, which would change the zone tests that follow.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>

#include "TestZone.h"
#include "quilvex.h"

namespace {

TEST(SystemZone, WithoutTZLocalTimeFollowsIt) {
    TIME_ZONE_INFORMATION zone{};
    ASSERT_NE(GetTimeZoneInformation(&zone), TIME_ZONE_ID_INVALID);
    test::UseSystemZone();
    // 15 January and 15 July 2021, 12:00 UTC, against Windows' own conversion.
    const struct {
        std::int32_t timeVal;
        SYSTEMTIME utc;
    } instants[] = {{1610712000, {2021, 1, 5, 15, 12, 0, 0, 0}}, {1626350400, {2021, 7, 4, 15, 12, 0, 0, 0}}};
    for (const auto &instant : instants) {
        SYSTEMTIME expected{};
        ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &instant.utc, &expected));
        TTimeRec local{};
        std::int32_t timeVal = instant.timeVal;
        ASSERT_EQ(clocaltime(&local, &timeVal), 1);
        using Fields = std::array<int, 6>;  // year, month, day, hour, minute, second
        EXPECT_EQ((Fields{local.Year, local.Mon, local.MDay, local.Hour, local.Min, local.Sec}),
                  (Fields{expected.wYear, expected.wMonth, expected.wDay, expected.wHour, expected.wMinute,
                          expected.wSecond}))
            << "at " << instant.timeVal << ", system zone bias " << zone.Bias << " min";
    }
}

}  // namespace
