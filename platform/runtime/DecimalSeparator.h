// The process-wide decimal separator put between the integer part and the
// decimals of a formatted number. "." until the platform reads the user's one.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// One UTF-8 character.
const std::string &DecimalSeparator();

// Sets the separator from a locale's decimal symbol (UTF-8): the symbol when
// it is exactly one well-formed character (Utf8.h) of any byte length, "."
// otherwise.
void SetDecimalSeparatorFromSymbol(std::string_view symbol);

// The rule above as a pure function.
std::string DecimalSeparatorFromSymbol(std::string_view symbol);

}  // namespace platform
