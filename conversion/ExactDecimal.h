// A double's exact decimal value rounded to 18 significant digits, ties to even.
// RoundTo18(v) answers for every finite double v > 0, subnormals included.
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
