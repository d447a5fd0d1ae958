#include "DateSerial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Exception.h"
#if __has_include(<cctz/civil_time.h>)
#include <cctz/civil_time.h>
#endif
#include "SerialOracle.h"
#include "TestZone.h"

namespace {

using namespace conversion;

TTimeRec Rec(int year, int mon, int mday, int hour = 0, int min = 0, int sec = 0) {
    TTimeRec rec{};
    rec.Year = year;
    rec.Mon = mon;
    rec.MDay = mday;
    rec.Hour = hour;
    rec.Min = min;
    rec.Sec = sec;
    return rec;
}

std::string ErrorOf(const TTimeRec &rec) {
    try {
        TimeRecToDateTime(rec);
    } catch (const platform::EConvertError &e) {
        return e.Message();
    }
    return "no error";
}

// Every candidate date of years 1 to 9999 against CCTZ's civil days, a
// calendar written apart from the standard library's: the same serial for a
// real date, EConvertError for a day past its month's end.
TEST(EncodeDayNumber, AgreesWithCctzOnEveryDateOfYears1To9999) {
#if __has_include(<cctz/civil_time.h>)
    const cctz::civil_day epoch(1899, 12, 30);
    for (int y = 1; y <= 9999; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= 31; ++d) {
                const cctz::civil_day date(y, m, d);  // a day past the month's end moves on to the next
                const auto year = static_cast<std::uint16_t>(y), month = static_cast<std::uint16_t>(m),
                           day = static_cast<std::uint16_t>(d);
                if (date.day() == d) {
                    ASSERT_EQ(EncodeDayNumber(year, month, day), static_cast<double>(date - epoch))
                        << y << '-' << m << '-' << d;
                } else {
                    ASSERT_THROW(EncodeDayNumber(year, month, day), platform::EConvertError)
                        << y << '-' << m << '-' << d;
                }
            }
        }
    }
#else
    GTEST_SKIP() << "no CCTZ headers (cctz/civil_time.h, Debian's libcctz-dev) for this build's compiler";
#endif
}

TEST(EncodeDayFraction, IsTheNearestDoubleToTheMilliseconds) {
    EXPECT_EQ(EncodeDayFraction(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeDayFraction(0, 0, 1, 0), 1.0 / 86400.0);
    EXPECT_EQ(EncodeDayFraction(23, 59, 59, 999), 86399999.0 / 86400000.0);
    EXPECT_EQ(EncodeDayFraction(0, 0, 0, 0), 0.0);
    EXPECT_THROW(EncodeDayFraction(0, 0, 0, 1000), platform::EConvertError);
}

struct SerialRow {
    TTimeRec rec;
    const char *text;
};

std::ostream &operator<<(std::ostream &out, const SerialRow &row) { return out << row.text; }

class SerialTable : public ::testing::TestWithParam<SerialRow> {};

TEST_P(SerialTable, ShowsTheText) {
    const SerialRow &row = GetParam();
    EXPECT_EQ(FormatSerial(TimeRecToDateTime(row.rec), "."), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, SerialTable,
    ::testing::Values(
        SerialRow{Rec(1980, 1, 1, 12, 25, 0), "29221.52"},  // the window's initial values
        SerialRow{Rec(1899, 12, 30), "0.00"}, SerialRow{Rec(1899, 12, 31), "1.00"},
        SerialRow{Rec(1900, 2, 28), "60.00"}, SerialRow{Rec(1900, 3, 1), "61.00"},
        SerialRow{Rec(1970, 1, 1), "25569.00"}, SerialRow{Rec(2000, 2, 29), "36585.00"},
        SerialRow{Rec(1600, 2, 29), "-109512.00"}, SerialRow{Rec(1, 1, 1), "-693593.00"},
        SerialRow{Rec(9999, 12, 31, 23, 59, 59), "2958466.00"}));

// Exact binary halves go up, never to the even neighbour.
INSTANTIATE_TEST_SUITE_P(
    ExactHalves, SerialTable,
    ::testing::Values(SerialRow{Rec(1980, 1, 1, 3, 0, 0), "29221.13"},
                      SerialRow{Rec(1980, 1, 1, 15, 0, 0), "29221.63"},
                      SerialRow{Rec(1899, 12, 29, 21, 0, 0), "-0.13"},
                      SerialRow{Rec(1899, 12, 29, 12, 0, 0), "-0.50"},
                      SerialRow{Rec(1899, 12, 28, 12, 0, 0), "-1.50"}));

// Doubles a hair off a midpoint: only their 18-digit form decides.
INSTANTIATE_TEST_SUITE_P(
    NearMidpoints, SerialTable,
    ::testing::Values(SerialRow{Rec(1980, 1, 1, 0, 7, 12), "29221.01"},    // just above .005
                      SerialRow{Rec(1980, 1, 1, 0, 21, 36), "29221.01"},   // just below .015
                      SerialRow{Rec(1980, 1, 1, 23, 52, 48), "29221.99"},  // just below .995
                      SerialRow{Rec(1980, 1, 1, 23, 59, 59), "29222.00"},
                      SerialRow{Rec(1899, 12, 30, 0, 7, 12), "0.01"},
                      SerialRow{Rec(1899, 12, 30, 0, 21, 36), "0.01"},
                      SerialRow{Rec(4637, 11, 26, 5, 52, 48), "1000000.25"}));  // 1000000.244999...

// Just below zero: a sign while the 18-digit magnitude reaches 0.001, none below.
INSTANTIATE_TEST_SUITE_P(
    NegativeZero, SerialTable,
    ::testing::Values(SerialRow{Rec(1899, 12, 29, 23, 52, 49), "-0.00"},
                      SerialRow{Rec(1899, 12, 29, 23, 58, 33), "-0.00"},
                      SerialRow{Rec(1899, 12, 29, 23, 58, 34), "0.00"},
                      SerialRow{Rec(1899, 12, 29, 23, 59, 59), "0.00"}));

TEST(TimeRecToDateTime, InitialValuesGiveTheExactDouble) {
    EXPECT_EQ(TimeRecToDateTime(Rec(1980, 1, 1, 12, 25, 0)), 29221.517361111109494231641292572021484375);
}

TEST(TimeRecToDateTime, FieldsCountByTheirLow16Bits) {
    const std::string initial = FormatSerial(TimeRecToDateTime(Rec(1980, 1, 1, 12, 25, 0)), ".");
    EXPECT_EQ(FormatSerial(TimeRecToDateTime(Rec(67516, 1, 1, 12, 25, 0)), "."), initial);
    EXPECT_EQ(FormatSerial(TimeRecToDateTime(Rec(-63556, 1, 1, 12, 25, 0)), "."), initial);
    EXPECT_EQ(TimeRecToDateTime(Rec(1980, 1, 1, 65548, 0, 0)), TimeRecToDateTime(Rec(1980, 1, 1, 12, 0, 0)));
    EXPECT_EQ(TimeRecToDateTime(Rec(1980, 1, 1, 0, 0, -65536)), TimeRecToDateTime(Rec(1980, 1, 1)));
    EXPECT_EQ(TimeRecToDateTime(Rec(1980, 65537, 65537)), TimeRecToDateTime(Rec(1980, 1, 1)));
}

TEST(TimeRecToDateTime, IgnoresWeekdayDayOfYearAndDst) {
    TTimeRec rec = Rec(1980, 1, 1, 12, 25, 0);
    const double serial = TimeRecToDateTime(rec);
    rec.WDay = INT32_MIN;
    rec.YDay = -1;
    rec.IsDst = INT32_MAX;
    EXPECT_EQ(TimeRecToDateTime(rec), serial);
}

struct ErrorRow {
    const char *why;
    TTimeRec rec;
    const char *message;
};

std::ostream &operator<<(std::ostream &out, const ErrorRow &row) { return out << row.why; }

class SerialErrors : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(SerialErrors, RaiseTheirMessage) { EXPECT_EQ(ErrorOf(GetParam().rec), GetParam().message); }

constexpr const char *kDate = "Invalid argument to date encode";
constexpr const char *kTime = "Invalid argument to time encode";

INSTANTIATE_TEST_SUITE_P(
    Table, SerialErrors,
    ::testing::Values(
        ErrorRow{"1900 is no leap year", Rec(1900, 2, 29), kDate},
        ErrorRow{"2001 is no leap year", Rec(2001, 2, 29), kDate},
        ErrorRow{"day 0", Rec(1980, 1, 0), kDate}, ErrorRow{"31 April", Rec(1980, 4, 31), kDate},
        ErrorRow{"month 0", Rec(1980, 0, 1), kDate}, ErrorRow{"month 13", Rec(1980, 13, 1), kDate},
        ErrorRow{"year 0", Rec(0, 1, 1), kDate}, ErrorRow{"year 10000", Rec(10000, 1, 1), kDate},
        ErrorRow{"year -1", Rec(-1, 1, 1), kDate}, ErrorRow{"month -1", Rec(1980, -1, 1), kDate},
        ErrorRow{"day -1", Rec(1980, 1, -1), kDate},
        // One more than a byte holds, and no 1 January or 1st of a month.
        ErrorRow{"day 257", Rec(1980, 1, 257), kDate}, ErrorRow{"month 257", Rec(1980, 257, 1), kDate},
        ErrorRow{"year 65535", Rec(65535, 1, 1), kDate},
        ErrorRow{"date checked first", Rec(1980, 13, 1, 25, 0, 0), kDate},
        ErrorRow{"hour 24", Rec(1980, 1, 1, 24, 0, 0), kTime},
        ErrorRow{"minute 60", Rec(1980, 1, 1, 0, 60, 0), kTime},
        ErrorRow{"second 60", Rec(1980, 1, 1, 0, 0, 60), kTime},
        ErrorRow{"hour -1", Rec(1980, 1, 1, -1, 0, 0), kTime},
        ErrorRow{"minute -1", Rec(1980, 1, 1, 0, -1, 0), kTime},
        ErrorRow{"second -1", Rec(1980, 1, 1, 0, 0, -1), kTime},
        ErrorRow{"extremes", Rec(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, 0, 0), kDate}),
    [](const auto &row) {
        std::string name = row.param.why;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

using test::OracleFormat;

TEST(FormatSerial, AgreesWithTheExactOracleAcrossTheSerialRange) {
    // Every second of days whose fractions sit on both sides of zero and at the range ends.
    for (const int day : {-693593, -2, -1, 0, 1, 29221, 1000000, 2958465})
        for (int second = 0; second < 86400; second += 7) {
            const double v = day + second / 86400.0;
            ASSERT_EQ(FormatSerial(v, "."), OracleFormat(v)) << std::hexfloat << v;
        }
    // Midpoints of hundredths and their neighbouring doubles, over the whole range.
    for (double base = -693593.0; base < 2958466.0; base += 9973.37) {
        const double mid = std::floor(base) + 0.005 + 0.01 * std::floor(std::fmod(std::fabs(base), 100.0));
        for (double v : {mid, std::nextafter(mid, 0.0), std::nextafter(mid, 1e9), -mid}) {
            ASSERT_EQ(FormatSerial(v, "."), OracleFormat(v)) << std::hexfloat << v;
        }
    }
}

TEST(FormatSerial, AgreesWithTheOracleOutsideTheSerialRange) {
    for (const double v : {1e-300, -1e-300, 0.0009, -0.0009, 0.004999, -0.0014, 12345678.995, 1e15,
                           -123456789012.345, 4.5e18, -0.0})
        EXPECT_EQ(FormatSerial(v, "."), OracleFormat(v)) << std::hexfloat << v;
    // The ends of the double range, where the exact expansion is longest
    // (hundreds of digits before the point, or over a thousand after it), and
    // 18-digit ties (ties to even) far above the serial range.
    for (const double v : {DBL_MAX, -DBL_MAX, 0x1p1023, 0x1p64, 0x1p53 + 2, 1e22, 1e23, 123456789012345678.0,
                           0x1.0000000000001p60, 0x1.fffffffffffffp69, 0x1p-12, std::nextafter(0x1p-12, 0.0),
                           0x1p-10, DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN})
        EXPECT_EQ(FormatSerial(v, "."), OracleFormat(v)) << std::hexfloat << v;
    EXPECT_EQ(FormatSerial(NAN, "."), "NAN");
    EXPECT_EQ(FormatSerial(INFINITY, "."), "INF");
    EXPECT_EQ(FormatSerial(-INFINITY, "."), "-INF");
}

// The digits never come from the C locale, which the program sets to the
// user's: in a comma locale the text is the same, with the separator asked for.
TEST(FormatSerial, IgnoresTheCLocale) {
    const double initial = TimeRecToDateTime(Rec(1980, 1, 1, 12, 25, 0));
    std::vector<std::pair<double, std::string>> expected;
    for (double v = -693593.0; v < 2958466.0; v += 3001.123456789)
        expected.emplace_back(v, FormatSerial(v, "."));

    const test::CommaLocale comma;
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    EXPECT_EQ(FormatSerial(initial, "."), "29221.52");
    EXPECT_EQ(FormatSerial(initial, ","), "29221,52");
    EXPECT_EQ(FormatSerial(1e15, "."), "1000000000000000.00");  // far outside the serial range
    EXPECT_EQ(FormatSerial(-0.0009, "."), "0.00");
    for (const auto &[v, text] : expected) ASSERT_EQ(FormatSerial(v, "."), text) << std::hexfloat << v;
}

TEST(FormatSerial, PutsTheSeparatorBetweenIntegerAndDecimals) {
    const double initial = TimeRecToDateTime(Rec(1980, 1, 1, 12, 25, 0));
    EXPECT_EQ(FormatSerial(initial, ","), "29221,52");
    EXPECT_EQ(FormatSerial(-0.5, "\xD9\xAB"), "-0\xD9\xAB" "50");  // a two-byte separator
    EXPECT_EQ(FormatSerial(initial), "29221.52");                    // the process default
}

}  // namespace
