// A double's exact decimal value rounded to 18 significant digits, ties to even.
// RoundTo18(v) answers for every finite double v > 0, subnormals included.
//
// It gives what std::to_chars(first, last, v, std::chars_format::scientific, 17)
// gives, and exists because one of the three toolchains has no such to_chars:
// the libc++ of emscripten 3.1.6 converts integers only, while the libstdc++
// of g++ 12 and of MinGW-w64 g++ 12 convert doubles too. Every build uses this
// one, so that every build prints the same digits; the tests hold it to
// to_chars where the library has it.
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
