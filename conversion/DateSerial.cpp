#include "DateSerial.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "DecimalSeparator.h"
#include "Exception.h"
#include "ExactDecimal.h"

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

// 10^n for n in [0, 18].
constexpr auto kPowersOf10 = PowersOf<19>(10);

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

    // The magnitude in hundredths, rounded half up from the 18 digits; at
    // least three digits, so that one stands before the separator.
    const int scale = -(d.exponent + 2);  // digits below the hundredths
    if (scale <= 0) {
        // 10^16 and more: the 18 digits and zeros after them.
        std::string hundredths;
        AppendDigits(hundredths, d.significand);
        hundredths.append(static_cast<std::size_t>(-scale), '0');
        text.append(hundredths, 0, hundredths.size() - 2);
        text += separator;
        text.append(hundredths, hundredths.size() - 2, 2);
        return text;
    }
    std::uint64_t q = 0;  // below 10^-3 before rounding (scale > 18): never rounds up
    if (scale <= 18) {
        const std::uint64_t unit = kPowersOf10[static_cast<std::size_t>(scale)];
        q = d.significand / unit;
        if (d.significand % unit >= unit / 2) ++q;  // unit/2 is 5 in the third decimal
    }
    char digits[24] = {'0', '0', '0'};  // zeros before q's digits, up to three
    char *end = std::to_chars(digits + 3, digits + sizeof digits, q).ptr;
    const auto length = static_cast<std::size_t>(end - (digits + 3));
    const std::string_view hundredths(end - (length < 3 ? 3 : length), length < 3 ? 3 : length);
    text += hundredths.substr(0, hundredths.size() - 2);
    text += separator;
    text += hundredths.substr(hundredths.size() - 2);
    return text;
}

std::string FormatSerial(TDateTime value) { return FormatSerial(value, platform::DecimalSeparator()); }

}  // namespace conversion
