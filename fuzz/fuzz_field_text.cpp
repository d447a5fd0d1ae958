// FieldTextToInt on arbitrary bytes, against a second reading of the same
// rules written the plain way: check the shape first, then let the C library
// read the digits and compare the magnitude with the limits.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Exception.h"
#include "IntegerText.h"

namespace {

constexpr std::string_view kDecimalDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

bool OnlyOf(std::string_view digits, std::string_view allowed) {
    return !digits.empty() && digits.find_first_not_of(allowed) == std::string_view::npos;
}

// The value a field text stands for, or nothing when it is no integer.
std::optional<std::int32_t> ModelRead(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;  // empty or spaces only
    std::string_view rest = text.substr(start);

    if (rest.front() == '$') {
        const std::string digits(rest.substr(1));
        if (!OnlyOf(digits, kHexDigits)) return std::nullopt;
        errno = 0;
        const unsigned long long value = std::strtoull(digits.c_str(), nullptr, 16);
        if (errno == ERANGE || value > 0xFFFFFFFFull) return std::nullopt;
        // The 32 bits as a two's complement number.
        const auto wide = static_cast<long long>(value);
        return static_cast<std::int32_t>(wide > INT32_MAX ? wide - 0x100000000ll : wide);
    }

    bool negative = false;
    if (rest.front() == '-' || rest.front() == '+') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    const std::string digits(rest);
    if (!OnlyOf(digits, kDecimalDigits)) return std::nullopt;
    errno = 0;
    const long long magnitude = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || magnitude > INT32_MAX) return std::nullopt;  // no wrap-around
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

[[noreturn]] void Fail(const std::string &text, const char *what) {
    std::fprintf(stderr, "FieldTextToInt disagrees on a text of %zu bytes: %s\n", text.size(), what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // Bytes as they come: embedded NULs and invalid UTF-8 are texts too.
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int32_t> expected = ModelRead(text);

    std::optional<std::int32_t> actual;
    try {
        actual = conversion::FieldTextToInt(text);
    } catch (const platform::EConvertError &error) {
        if (error.Message() != "'" + text + "' is not a valid integer value")
            Fail(text, "wrong error message");
    }

    if (expected.has_value() != actual.has_value())
        Fail(text, expected ? "raised on a valid integer" : "accepted an invalid text");
    if (!actual) return 0;
    if (*actual != *expected) Fail(text, "wrong value");

    // Writing a value and reading it back gives the value again; only the most
    // negative value has no decimal text that reads.
    const std::string written = conversion::IntToFieldText(*actual);
    if (written != std::to_string(*actual)) Fail(text, "IntToFieldText is not plain decimal");
    if (*actual != INT32_MIN && conversion::FieldTextToInt(written) != *actual)
        Fail(text, "written text does not read back");
    return 0;
}
