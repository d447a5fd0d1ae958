// A double's exact decimal value rounded to 18 significant digits, ties to even.
// RoundTo18(v) answers for every finite double v > 0, subnormals included.
#pragma once

#include <cstdint>

namespace conversion {

// significand * 10^exponent.
struct Decimal18 {
    std::uint64_t significand;  // [10^17, 10^18)
    int exponent;               // [-341, 291]
};

Decimal18 RoundTo18(double magnitude);

}  // namespace conversion
