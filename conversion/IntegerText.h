// How a field's text becomes a 32-bit integer and back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace conversion {

// Reads text as it stands: leading spaces (code 32 only), then decimal digits,
// a "-" or "+" directly followed by decimal digits, or "$" directly followed by
// up to 32 bits of hexadecimal digits, and nothing after them. Decimal magnitudes
// go up to 2147483647 with either sign; "$80000000" reads as -2147483648.
// Anything else raises EConvertError "'<text>' is not a valid integer value".
std::int32_t FieldTextToInt(std::string_view text);

// Plain decimal, "-" for negatives, every 32-bit value.
std::string IntToFieldText(std::int32_t value);

}  // namespace conversion
