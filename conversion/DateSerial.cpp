#include "DateSerial.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "DecimalSeparator.h"
#include "Exception.h"

// The fraction is the double nearest the quotient and the serial the double
// nearest the sum: arithmetic carried out in a wider format (the x87 unit of
// 32-bit x86 code, FLT_EVAL_METHOD 2) rounds twice and gives other doubles,
// and other texts, for some serials near day 0.
static_assert(FLT_EVAL_METHOD == 0,
              "double arithmetic must round to double at each step (32-bit x86: -msse2 -mfpmath=sse)");

namespace conversion {
namespace {

constexpr bool IsLeapYear(unsigned year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days before the first of each month, for common and leap years.
constexpr std::array<std::array<unsigned, 13>, 2> kDaysBeforeMonth{{
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
}};

// Day count of a valid date when 1 January of year 1 is day 1.
constexpr std::int64_t OrdinalDay(unsigned year, unsigned month, unsigned day) {
    const std::int64_t c = year - 1;  // [0, 9998]
    const unsigned dayOfYear = kDaysBeforeMonth[IsLeapYear(year)][month - 1] + day;  // [1, 366]
    return c * 365 + c / 4 - c / 100 + c / 400 + dayOfYear;
}

constexpr std::int64_t kSerialEpoch = OrdinalDay(1899, 12, 30);
static_assert(kSerialEpoch == 693594);
static_assert(OrdinalDay(1, 1, 1) - kSerialEpoch == -693593);
static_assert(OrdinalDay(9999, 12, 31) - kSerialEpoch == 2958465);
static_assert(OrdinalDay(1970, 1, 1) - kSerialEpoch == 25569);

constexpr std::uint32_t kMillisecondsPerDay = 86400000;

// The low 16 bits of a record field, as an unsigned number.
constexpr std::uint16_t Low16(std::int32_t field) { return static_cast<std::uint16_t>(field); }

// Magnitudes below 2^-12 (about 0.000244) have an 18-digit form below 0.001:
// their text is 0.00 without a sign. Serials of whole seconds get here at 0
// and within 21 seconds of midnight between 29 and 30 December 1899, on
// either side (23:59:39 to 00:00:21).
constexpr double kFarBelowAThousandth = 0x1p-12;

// A positive magnitude rounded to 18 significant digits: significand * 10^exponent.
struct Decimal18 {
    std::uint64_t significand;  // [10^17, 10^18)
    int exponent;
};

// The exact decimal digits of a finite double: every double is an integer
// times a power of two, so m * 2^e is the integer m * 5^-e over 10^-e when
// e < 0 and the integer m * 2^e when e >= 0. The integer is held in base 10^9,
// least significant group first; at most 767 digits (m * 5^1074), 86 groups.
class ExactDecimal {
public:
    explicit ExactDecimal(double magnitude) {
        int e2 = 0;
        const double fraction = std::frexp(magnitude, &e2);  // [0.5, 1) * 2^e2
        // The 53-bit integer significand, also of subnormals (then with fewer bits).
        const int shift = std::max(e2 - 53, DBL_MIN_EXP - DBL_MANT_DIG);  // [-1074, 971]
        const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, e2 - shift));  // < 2^53
        groups_[0] = static_cast<std::uint32_t>(significand % kBase);
        groups_[1] = static_cast<std::uint32_t>(significand / kBase);  // < 9007200
        size_ = 2;
        if (shift >= 0) {
            for (int left = shift; left > 0; left -= 30) MultiplyBy(std::uint32_t{1} << std::min(left, 30));
        } else {
            for (int left = -shift; left > 0; left -= 13) MultiplyBy(Power5(std::min(left, 13)));
            pointShift_ = -shift;
        }
        while (size_ > 1 && groups_[size_ - 1] == 0) --size_;
    }

    // The first 19 digits (fewer when there are no more) as a number, their
    // count, and whether any digit after them is not zero.
    struct Head {
        std::uint64_t digits;  // < 10^19
        int count;             // [1, 19]
        bool restNonZero;
        int totalDigits;
    };
    Head Leading19() const {
        Head head{groups_[size_ - 1], 0, false, 0};
        for (std::uint32_t top = groups_[size_ - 1]; top != 0; top /= 10) ++head.count;
        head.totalDigits = head.count + 9 * static_cast<int>(size_ - 1);
        std::size_t i = size_ - 1;
        while (i-- > 0) {
            if (head.count + 9 <= 19) {
                head.digits = head.digits * kBase + groups_[i];
                head.count += 9;
            } else {
                const int wanted = 19 - head.count;  // [0, 8]
                std::uint32_t below = 1;
                for (int k = wanted; k < 9; ++k) below *= 10;
                head.digits = head.digits * (kBase / below) + groups_[i] / below;
                head.count = 19;
                head.restNonZero = groups_[i] % below != 0;
                while (!head.restNonZero && i-- > 0) head.restNonZero = groups_[i] != 0;
                break;
            }
        }
        return head;
    }

    // The value is the integer of all the digits times 10^-PointShift().
    int PointShift() const { return pointShift_; }

private:
    static constexpr std::uint64_t kBase = 1000000000;  // 10^9 per group
    static constexpr std::size_t kGroups = 86;

    static constexpr std::uint32_t Power5(int n) {  // n in [0, 13]: at most 1220703125
        std::uint32_t p = 1;
        for (int i = 0; i < n; ++i) p *= 5;
        return p;
    }

    // factor <= 2^31: each group times factor plus carry stays below 2^63.
    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t v = groups_[i] * std::uint64_t{factor} + carry;
            groups_[i] = static_cast<std::uint32_t>(v % kBase);
            carry = v / kBase;
        }
        while (carry != 0) {
            groups_[size_++] = static_cast<std::uint32_t>(carry % kBase);
            carry /= kBase;
        }
    }

    std::array<std::uint32_t, kGroups + 2> groups_{};
    std::size_t size_ = 0;
    int pointShift_ = 0;
};

// Any finite positive magnitude, exactly: its exact digits rounded to 18,
// ties to even. No floating-point conversion and no C locale is involved.
Decimal18 RoundTo18(double magnitude) {
    const ExactDecimal exact(magnitude);
    const ExactDecimal::Head head = exact.Leading19();
    std::uint64_t significand = head.digits;
    int exponent = head.totalDigits - head.count - exact.PointShift();
    if (head.count == 19) {
        const auto next = static_cast<unsigned>(significand % 10);
        significand /= 10;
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

void AppendDigits(std::string &out, std::uint64_t value) {
    char buffer[20];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

double EncodeDayNumber(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > kDaysBeforeMonth[IsLeapYear(year)][month] - kDaysBeforeMonth[IsLeapYear(year)][month - 1])
        throw platform::EConvertError("Invalid argument to date encode");
    return static_cast<double>(OrdinalDay(year, month, day) - kSerialEpoch);
}

double EncodeDayFraction(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                         std::uint16_t millisecond) {
    if (hour > 23 || minute > 59 || second > 59 || millisecond > 999)
        throw platform::EConvertError("Invalid argument to time encode");
    const std::uint32_t ms = hour * 3600000u + minute * 60000u + second * 1000u + millisecond;  // [0, 86399999]
    return static_cast<double>(ms) / kMillisecondsPerDay;
}

TDateTime TimeRecToDateTime(const TTimeRec &rec) {
    const double day = EncodeDayNumber(Low16(rec.Year), Low16(rec.Mon), Low16(rec.MDay));
    return day + EncodeDayFraction(Low16(rec.Hour), Low16(rec.Min), Low16(rec.Sec), 0);
}

std::string FormatSerial(TDateTime value, std::string_view separator) {
    std::string text;
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (std::fabs(value) < kFarBelowAThousandth) {
        // Zero, or far below 0.001 at any sign: no digit and no sign survive.
        text = "0";
        text += separator;
        text += "00";
        return text;
    }

    const Decimal18 d = RoundTo18(std::fabs(value));
    const bool belowThousandth = d.exponent <= -21;  // significand * 10^e < 10^-3
    if (std::signbit(value) && !belowThousandth) text += '-';

    // The magnitude in hundredths, rounded half up from the 18 digits.
    std::string hundredths;
    const int scale = -(d.exponent + 2);  // digits below the hundredths
    if (scale <= 0) {
        AppendDigits(hundredths, d.significand);
        hundredths.append(static_cast<std::size_t>(-scale), '0');
    } else if (scale > 18) {
        hundredths = "0";  // below 10^-3 before rounding, never rounds up
    } else {
        std::uint64_t unit = 1;
        for (int i = 0; i < scale; ++i) unit *= 10;
        std::uint64_t q = d.significand / unit;
        if (d.significand % unit >= unit / 2) ++q;  // unit/2 is 5 in the third decimal
        AppendDigits(hundredths, q);
    }
    if (hundredths.size() < 3) hundredths.insert(0, 3 - hundredths.size(), '0');

    text.append(hundredths, 0, hundredths.size() - 2);
    text += separator;
    text.append(hundredths, hundredths.size() - 2, 2);
    return text;
}

std::string FormatSerial(TDateTime value) { return FormatSerial(value, platform::DecimalSeparator()); }

}  // namespace conversion
