#include "ExactDecimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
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
