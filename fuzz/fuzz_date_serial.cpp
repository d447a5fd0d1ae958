// TimeRecToDateTime and FormatSerial on arbitrary records and doubles.
//
// The input's first 36 bytes are a TTimeRec as the time library would leave
// it; every 8-byte chunk of the input is also read as a double and formatted
// on its own. The checks rest on std::chrono for the calendar and on the C
// library's exact "%.17e" for the 18 significant digits, so they share no
// arithmetic with the code under test.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "DateSerial.h"
#include "Exception.h"
#include "quilvex.h"

namespace {

using namespace std::chrono;

constexpr std::string_view kDateError = "Invalid argument to date encode";
constexpr std::string_view kTimeError = "Invalid argument to time encode";

[[noreturn]] void Fail(const char *what, double value) {
    std::fprintf(stderr, "%s (value %.17g)\n", what, value);
    std::abort();
}

[[noreturn]] void FailRecord(const char *what, const TTimeRec &rec) {
    std::fprintf(stderr, "%s: Year %d Mon %d MDay %d Hour %d Min %d Sec %d\n", what, rec.Year,
                 rec.Mon, rec.MDay, rec.Hour, rec.Min, rec.Sec);
    std::abort();
}

unsigned Low16(std::int32_t field) { return static_cast<std::uint16_t>(field); }

// What TimeRecToDateTime must do with a record: the serial, or the one message.
struct Expected {
    std::optional<double> serial;
    std::string_view error;
};

Expected ModelSerial(const TTimeRec &rec) {
    const unsigned y = Low16(rec.Year), m = Low16(rec.Mon), d = Low16(rec.MDay);
    // Ranges first: chrono's month and day keep only 8 bits of what they are given.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return {std::nullopt, kDateError};
    const year_month_day date{year{static_cast<int>(y)}, month{m}, day{d}};
    if (!date.ok()) return {std::nullopt, kDateError};

    const unsigned h = Low16(rec.Hour), mi = Low16(rec.Min), s = Low16(rec.Sec);
    if (h > 23 || mi > 59 || s > 59) return {std::nullopt, kTimeError};

    constexpr sys_days kDayZero = 1899y / December / 30;
    const auto dayNumber = (sys_days{date} - kDayZero).count();
    const milliseconds sinceMidnight = hours{h} + minutes{mi} + seconds{s};
    const double fraction =
        static_cast<double>(sinceMidnight.count()) / static_cast<double>(milliseconds{days{1}}.count());
    return {static_cast<double>(dayNumber) + fraction, {}};
}

// Optional "-", an integer part without leading zeros, ".", two digits.
bool HasSerialLayout(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t intStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && text[intStart] == '0')) return false;
    if (i >= text.size() || text[i] != '.') return false;
    ++i;
    return text.size() - i == 2 && text[i] >= '0' && text[i] <= '9' && text[i + 1] >= '0' &&
           text[i + 1] <= '9';
}

// The "%f" text by the rule in decimal strings: 18 significant digits from
// the C library, then half up at the hundredths.
std::string ModelFormat(double value) {
    if (value == 0.0) return "0.00";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));  // d.ddddddddddddddddde±x
    std::string digits;
    const char *p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    const int beforePoint = exponent + 1;  // digits of the 18 before the decimal point

    std::string whole, decimals;
    if (beforePoint >= 18) {
        whole = digits + std::string(static_cast<std::size_t>(beforePoint - 18), '0');
    } else if (beforePoint <= 0) {
        whole = "0";
        decimals = std::string(static_cast<std::size_t>(-beforePoint), '0') + digits;
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(beforePoint));
        decimals = digits.substr(static_cast<std::size_t>(beforePoint));
    }
    decimals.resize(std::max<std::size_t>(decimals.size(), 3), '0');

    std::string hundredths = whole + decimals.substr(0, 2);
    if (decimals[2] >= '5') {
        std::size_t i = hundredths.size();
        while (i > 0 && hundredths[i - 1] == '9') hundredths[--i] = '0';
        if (i == 0) hundredths.insert(0, 1, '1');
        else ++hundredths[i - 1];
    }
    std::string integerPart = hundredths.substr(0, hundredths.size() - 2);
    integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size() - 1));

    const bool belowThousandth = exponent <= -4;  // the 18 digits read below 0.001
    std::string text = std::signbit(value) && !belowThousandth ? "-" : "";
    return text + integerPart + "." + hundredths.substr(hundredths.size() - 2);
}

void CheckFormat(double value) {
    const std::string text = conversion::FormatSerial(value, ".");
    if (!std::isfinite(value)) return;  // no serial is; it only must not crash
    if (!HasSerialLayout(text)) Fail(("layout broken: " + text).c_str(), value);
    if (std::fabs(value) >= 1e15) return;

    // Half a hundredth, plus what the 18-digit step and reading the text back
    // as a double may add.
    const double magnitude = std::fabs(value);
    const double ulp = std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
    const double tolerance = 0.005 + ulp + magnitude * 1e-17;
    if (!(std::fabs(std::strtod(text.c_str(), nullptr) - value) <= tolerance))
        Fail(("text does not read back: " + text).c_str(), value);

    const bool minus = text.front() == '-';
    if (minus && !(value < 0)) Fail(("minus on a value that is not negative: " + text).c_str(), value);
    if (value < 0 && magnitude >= 0.001 && !minus) Fail(("negative value without minus: " + text).c_str(), value);

    const std::string expected = ModelFormat(value);
    if (text != expected) Fail(("gave " + text + ", expected " + expected).c_str(), value);
}

void CheckRecord(const TTimeRec &rec) {
    const Expected expected = ModelSerial(rec);
    double serial = 0;
    try {
        serial = conversion::TimeRecToDateTime(rec);
    } catch (const platform::EConvertError &error) {
        if (expected.serial) FailRecord("raised on a valid record", rec);
        if (error.Message() != expected.error)
            FailRecord(("wrong message \"" + error.Message() + "\"").c_str(), rec);
        return;
    }
    if (!expected.serial) FailRecord("no error on an invalid record", rec);
    if (serial != *expected.serial) FailRecord("wrong serial", rec);
    CheckFormat(serial);

    // A separator of two bytes changes nothing but itself.
    constexpr std::string_view kArabicSeparator = "\xD9\xAB";  // U+066B
    std::string withDot = conversion::FormatSerial(serial, ".");
    withDot.replace(withDot.find('.'), 1, kArabicSeparator);
    if (conversion::FormatSerial(serial, kArabicSeparator) != withDot) FailRecord("separator misplaced", rec);
}

// Each field's low 16 bits brought into its range; the high 16 bits, which
// the serial ignores, are kept as they came.
TTimeRec InRange(TTimeRec rec) {
    const auto fold = [](std::int32_t &field, unsigned first, unsigned count) {
        const unsigned high = static_cast<std::uint32_t>(field) & 0xFFFF0000u;
        field = static_cast<std::int32_t>(high | (first + Low16(field) % count));
    };
    fold(rec.Year, 1, 9999);
    fold(rec.Mon, 1, 12);
    fold(rec.MDay, 1, 31);  // may still be past the month's end
    fold(rec.Hour, 0, 24);
    fold(rec.Min, 0, 60);
    fold(rec.Sec, 0, 60);
    return rec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size >= sizeof(TTimeRec)) {
        TTimeRec rec;
        std::memcpy(&rec, data, sizeof rec);
        CheckRecord(rec);
        CheckRecord(InRange(rec));
    }
    for (std::size_t offset = 0; offset + sizeof(double) <= size; offset += sizeof(double)) {
        double value;
        std::memcpy(&value, data + offset, sizeof value);
        CheckFormat(value);
    }
    return 0;
}
