/*
 * Converts between field texts and 32-bit integers without keeping state between calls. Reading is
 * one pass from the left, where the first character after the spaces picks the hexadecimal or the
 * decimal path. Every refusal goes through one helper that throws with the whole text quoted, so
 * no partial value gets out.
 */
#include "IntegerText.h"

#include <charconv>
#include <cstdint>

#include "Exception.h"

namespace conversion {
namespace {

[[noreturn]] void NotAnInteger(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    throw platform::EConvertError(std::move(message), platform::TextSpan{1, text.size()});
}

// 0 to 15, or 16 for a character that is no hexadecimal digit.
constexpr unsigned HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return 16;
}

}  // namespace

std::int32_t FieldTextToInt(std::string_view text) {
    const std::size_t end = text.size();
    std::size_t i = 0;
    while (i < end && text[i] == ' ') ++i;
    if (i == end) NotAnInteger(text);

    if (text[i] == '$') {
        if (++i == end) NotAnInteger(text);
        std::uint64_t value = 0;  // [0, 0xFFFFFFFF] after each step
        for (; i < end; ++i) {
            const unsigned digit = HexDigit(text[i]);
            if (digit > 15) NotAnInteger(text);
            value = value * 16 + digit;
            // Checking after each digit, not at the end, keeps the next multiplication within 64
            // bits however long the text is.
            if (value > UINT32_MAX) NotAnInteger(text);
        }
        // The 32 bits read as a signed value: modular since C++20.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    const bool negative = text[i] == '-';
    if (negative || text[i] == '+') ++i;
    if (i == end) NotAnInteger(text);
    std::uint64_t magnitude = 0;  // [0, INT32_MAX] after each step
    for (; i < end; ++i) {
        // Characters below '0' wrap to huge unsigned values, so one comparison rejects both sides;
        // a space gives 32 - 48, far above 9.
        const auto digit = static_cast<unsigned>(text[i]) - unsigned{'0'};
        if (digit > 9) NotAnInteger(text);
        magnitude = magnitude * 10 + digit;
        // Refuses "-2147483648" too, which keeps the negation below from overflowing.
        if (magnitude > INT32_MAX) NotAnInteger(text);
    }
    const auto value = static_cast<std::int32_t>(magnitude);
    return negative ? -value : value;
}

std::string IntToFieldText(std::int32_t value) {
    char buffer[12];  // "-2147483648"
    // to_chars writes no terminator, so the end pointer sets the length.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace conversion
