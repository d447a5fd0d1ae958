#include "ExactDecimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SerialOracle.h"

namespace {

// The oracle's 18 digits and point as RoundTo18's significand and exponent.
void ExpectAsTheOracle(double v) {
    const test::Rounded expected = test::RoundedTo18(v);
    const conversion::Decimal18 d = conversion::RoundTo18(v);
    EXPECT_EQ(std::to_string(d.significand), expected.digits) << std::hexfloat << v;
    EXPECT_EQ(d.exponent, expected.point - 18) << std::hexfloat << v;
}

// The ends of the double range, where the integer of the digits is longest;
// values of fewer than 18 digits; exact ties at the 19th digit, one to the
// even digit below and one up to it; and a value of eighteen nines and more
// that rounds up to a new leading digit (1e153's double).
TEST(RoundTo18, GivesTheExactDigitsRounded) {
    const double values[] = {DBL_TRUE_MIN, 2 * DBL_TRUE_MIN, DBL_MIN, std::nextafter(DBL_MIN, 0.0), DBL_MAX,
                             1.0, 0.5, 0.1, 3.0 / 24, 29221.517361111111, 2958465.9999884259, 0x1p64, 1e22, 1e23,
                             123456789012345678.0, 1000000000000000.125, 1000000000000000.375,
                             0x1.0000000000001p60, 0x1.fffffffffffffp69, 0x1.317e5ef3ab327p+508, 0x1p-12, 0x1p-1022};
    for (const double v : values) ExpectAsTheOracle(v);
}

// One double a binade over the whole range, the smallest and the largest of
// each, and one in the middle.
TEST(RoundTo18, AgreesWithTheOracleInEveryBinade) {
    for (int e = -1074; e <= 1023; ++e) {
        const double low = std::ldexp(1.0, e);
        for (const double v : {low, std::ldexp(1.5, e), std::nextafter(std::ldexp(2.0, e), 0.0)})
            if (std::isfinite(v) && v > 0) ExpectAsTheOracle(v);
    }
}

// The magnitudes of every date serial, where the digits are found in one
// step: its ends, each power of ten in it and its neighbours, and random
// doubles of every binade in it.
TEST(RoundTo18, AgreesWithTheOracleOverTheSerialsRange) {
    std::vector<double> values = {1e-9, std::nextafter(1e-9, 0.0), std::nextafter(1e-9, 1.0),
                                  std::nextafter(1e18, 0.0), 1e18, 1e17, std::nextafter(1e17, 0.0),
                                  999999999999999999.0, 99999999999999999.0, 0.30000000000000004,
                                  -693593.0 * -1, 2958465.9999999998, 25569.999999999996};
    for (int power = -9; power <= 18; ++power) {
        const double p = std::pow(10.0, power);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p)});
    }
    std::uint64_t state = 23;
    for (int e = -30; e <= 60; ++e)
        for (int i = 0; i < 40; ++i) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            const double fraction = 1.0 + static_cast<double>(state >> 11) * 0x1p-53;  // [1, 2)
            values.push_back(std::ldexp(fraction, e));
        }
    for (const double v : values)
        if (v > 0) ExpectAsTheOracle(v);
}

TEST(RoundTo18, TheSignificandHasEighteenDigits) {
    for (const double v : {DBL_TRUE_MIN, 1.0, 7.0, DBL_MAX}) {
        const conversion::Decimal18 d = conversion::RoundTo18(v);
        EXPECT_GE(d.significand, 100000000000000000u) << v;
        EXPECT_LT(d.significand, 1000000000000000000u) << v;
    }
    EXPECT_EQ(conversion::RoundTo18(DBL_TRUE_MIN).exponent, -341);
    EXPECT_EQ(conversion::RoundTo18(DBL_MAX).exponent, 291);
}

}  // namespace
