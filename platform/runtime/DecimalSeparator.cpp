#include "DecimalSeparator.h"

namespace platform {
namespace {

std::string &Separator() {
    static std::string separator = ".";
    return separator;
}

// Byte length of the well-formed UTF-8 character that starts text, or 0.
std::size_t Utf8CharLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

const std::string &DecimalSeparator() { return Separator(); }

std::string DecimalSeparatorFromSymbol(std::string_view symbol) {
    const std::size_t length = Utf8CharLength(symbol);
    if (length == 0 || length != symbol.size()) return ".";
    return std::string(symbol);
}

void SetDecimalSeparatorFromSymbol(std::string_view symbol) {
    Separator() = DecimalSeparatorFromSymbol(symbol);
}

}  // namespace platform
