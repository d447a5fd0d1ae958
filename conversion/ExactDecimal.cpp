#include "ExactDecimal.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstddef>
#include <cstring>
#include <optional>

namespace conversion {
namespace {

// The double's bits, as std::bit_cast gives them where the library has it
// (emscripten 3.1.6's libc++ has not).
std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

constexpr std::uint32_t kBase = 1000000000;  // 10^9: one group of nine digits
constexpr int kGroupDigits = 9;

// 10^n for n in [0, 9].
constexpr std::uint32_t Power10(int n) {
    std::uint32_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// 5^n for n in [0, 13]: at most 1220703125, below 2^31.
constexpr std::uint32_t Power5(int n) {
    std::uint32_t p = 1;
    for (int i = 0; i < n; ++i) p *= 5;
    return p;
}

// The number of decimal digits of n, 0 for 0.
constexpr int DigitCount(std::uint32_t n) {
    int count = 0;
    for (; n != 0; n /= 10) ++count;
    return count;
}

// The exact decimal digits of a finite double: every double is an integer m
// times a power of two 2^e, so its value is the integer m * 5^-e over 10^-e
// when e < 0 and the integer m * 2^e when e >= 0. The integer is held in base
// 10^9, least significant group first: at most 767 digits (m * 5^1074), 86
// groups.
class ExactDecimal {
public:
    explicit ExactDecimal(double magnitude) {
        // The double's fields (its sign is clear): the integer significand,
        // 53 bits with the hidden leading one, fewer for a subnormal, which
        // has the least exponent.
        const std::uint64_t bits = BitsOf(magnitude);
        const int biased = static_cast<int>(bits >> 52);  // [0, 2046]
        std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
        int shift = DBL_MIN_EXP - DBL_MANT_DIG;  // -1074
        if (biased != 0) {
            significand |= std::uint64_t{1} << 52;  // < 2^53
            shift = biased - 1075;                   // [-1074, 971]
        }
        groups_[0] = static_cast<std::uint32_t>(significand % kBase);  // [0, 10^9)
        groups_[1] = static_cast<std::uint32_t>(significand / kBase);  // < 9007200
        size_ = 2;
        if (shift >= 0) {
            for (int left = shift; left > 0; left -= 30) MultiplyBy(std::uint32_t{1} << std::min(left, 30));
        } else {
            for (int left = -shift; left > 0; left -= 13) MultiplyBy(Power5(std::min(left, 13)));
            pointShift_ = -shift;  // [1, 1074]
        }
        while (size_ > 1 && groups_[size_ - 1] == 0) --size_;
    }

    // The first significant digits of the integer, at most 19 of them.
    struct Head {
        std::uint64_t digits;  // < 10^19, below 2^64
        int count;             // [1, 19]: how many digits are in `digits`
        bool restNonZero;      // any digit after them is not zero
        int totalDigits;       // [1, 767]: of the whole integer
    };
    Head Leading19() const {
        constexpr int kWanted = 19;
        const int topDigits = DigitCount(groups_[size_ - 1]);  // [1, 9]: the top group has no leading zero
        Head head{0, 0, false, topDigits + kGroupDigits * static_cast<int>(size_ - 1)};
        // From the top group down: take what is still wanted of each group's
        // digits, and note whether what is left of it is zero.
        for (std::size_t i = size_; i-- > 0;) {
            const int width = i == size_ - 1 ? topDigits : kGroupDigits;  // [1, 9]
            const int taken = std::min(width, kWanted - head.count);       // [0, 9]
            const std::uint32_t below = Power10(width - taken);            // [1, 10^9]
            head.digits = head.digits * Power10(taken) + groups_[i] / below;  // < 10^(count + taken) <= 10^19
            head.count += taken;                                           // [1, 19]
            head.restNonZero = head.restNonZero || groups_[i] % below != 0;
        }
        return head;
    }

    // The value is the integer of all the digits times 10^-PointShift().
    int PointShift() const { return pointShift_; }  // [0, 1074]

private:
    static constexpr std::size_t kGroups = 86;

    // factor < 2^31 and each group < 10^9 < 2^30, so a group times factor
    // plus carry (< 2^32) stays below 2^62.
    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t v = groups_[i] * std::uint64_t{factor} + carry;  // < 2^62
            groups_[i] = static_cast<std::uint32_t>(v % kBase);                 // [0, 10^9)
            carry = v / kBase;                                                   // < 2^32
        }
        while (carry != 0) {
            groups_[size_++] = static_cast<std::uint32_t>(carry % kBase);
            carry /= kBase;
        }
    }

    std::array<std::uint32_t, kGroups + 2> groups_{};
    std::size_t size_ = 0;  // [1, 86] groups in use once made
    int pointShift_ = 0;
};

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Uint128;

// 5^n for n in [0, 27]: at most 7450580596923828125, below 2^63.
constexpr auto kPowers5 = PowersOf<28>(5);

constexpr std::uint64_t kLow18 = 100000000000000000u;   // 10^17, the least of 18 digits
constexpr std::uint64_t kHigh18 = 1000000000000000000u; // 10^18

// The same digits in one step where they are quick to find: a magnitude in
// [10^-9, 10^18), which every date serial of the window is. Its double is m *
// 2^shift (m below 2^53), so times 10^k it is m * 5^k * 2^(k + shift), with
// m * 5^k below 2^116 for k up to 27: its integer part and the rest below it
// are exact in 128 bits. Nothing for a magnitude outside that range.
std::optional<Decimal18> RoundTo18Quickly(double magnitude) {
    if (!(magnitude >= 1e-9 && magnitude < 1e18)) return std::nullopt;
    // The double's fields: no subnormal is in the range, so the significand
    // has its hidden leading bit.
    const std::uint64_t bits = BitsOf(magnitude);
    const int e2 = static_cast<int>(bits >> 52) - 1022;  // magnitude = [0.5, 1) * 2^e2
    const int shift = e2 - DBL_MANT_DIG;                 // [-83, 7]
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    // k puts the first significant digit 18 places before the point; the
    // estimate from the binary exponent (floor((e2 - 1) * log10 2), which
    // 78913 / 2^18 gives for these exponents) is off by one at most.
    int k = 17 - ((e2 - 1) * 78913 >> 18);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (k < 0 || k > 27) return std::nullopt;
        const Uint128 scaled = Uint128{m} * kPowers5[static_cast<std::size_t>(k)];
        const int t = k + shift;  // the power of two left over
        Uint128 whole = scaled;
        bool half = false, aboveHalf = false;  // the part below the point: a half, or more
        if (t >= 0) {
            whole = scaled << t;
        } else if (-t < 128) {
            whole = scaled >> -t;
            const Uint128 rest = scaled & ((Uint128{1} << -t) - 1);
            const Uint128 halfway = Uint128{1} << (-t - 1);
            half = rest == halfway;
            aboveHalf = rest > halfway;
        } else {
            return std::nullopt;
        }
        if (whole >= kHigh18) {
            --k;
            continue;
        }
        if (whole < kLow18) {
            ++k;
            continue;
        }
        auto significand = static_cast<std::uint64_t>(whole);
        if (aboveHalf || (half && significand % 2 == 1)) ++significand;
        int exponent = -k;
        if (significand == kHigh18) {  // 999...9 rounded up to 10^18
            significand /= 10;
            ++exponent;
        }
        return Decimal18{significand, exponent};
    }
    return std::nullopt;
}
#endif

}  // namespace

Decimal18 RoundTo18(double magnitude) {
#if defined(__SIZEOF_INT128__)
    if (const std::optional<Decimal18> quick = RoundTo18Quickly(magnitude)) return *quick;
#endif
    const ExactDecimal exact(magnitude);
    const ExactDecimal::Head head = exact.Leading19();
    std::uint64_t significand = head.digits;
    int exponent = head.totalDigits - head.count - exact.PointShift();  // of the last digit taken
    if (head.count == 19) {
        // The 19th digit and whatever follows it decide, ties to even.
        const auto next = static_cast<unsigned>(significand % 10);  // [0, 9]
        significand /= 10;                                          // [10^17, 10^18)
        ++exponent;
        if (next > 5 || (next == 5 && (head.restNonZero || significand % 2 == 1))) ++significand;
        if (significand == 1000000000000000000u) {  // 999...9 rounded up to 10^18
            significand /= 10;
            ++exponent;
        }
    }
    for (int i = head.count; i < 18; ++i) {  // fewer than 18 digits: fill with zeros
        significand *= 10;
        --exponent;
    }
    return {significand, exponent};
}

}  // namespace conversion
