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

#include <array>
#include <cstddef>
#include <cstdint>

namespace conversion {

// significand * 10^exponent.
struct Decimal18 {
    std::uint64_t significand;  // [10^17, 10^18)
    int exponent;               // [-341, 291]
};

Decimal18 RoundTo18(double magnitude);

// base^0 to base^(Count - 1), for a base and count whose last power fits in
// 64 bits (a larger one does not compile where it is a constant).
template <std::size_t Count>
constexpr std::array<std::uint64_t, Count> PowersOf(std::uint64_t base) {
    std::array<std::uint64_t, Count> powers{};
    std::uint64_t p = 1;
    for (std::size_t n = 0; n < Count; ++n) {
        powers[n] = p;
        if (n + 1 < Count) {
            if (p > UINT64_MAX / base) throw "a power past 64 bits";
            p *= base;
        }
    }
    return powers;
}

}  // namespace conversion
