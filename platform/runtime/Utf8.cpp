#include "Utf8.h"

namespace platform {
namespace {

constexpr std::size_t kLongestCharacter = 4;

bool ContinuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::size_t WellFormedCharacterLength(std::string_view text) noexcept {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    // The lead byte gives the length and the range of the second byte, which
    // rules out the overlong forms, the surrogates and what lies past U+10FFFF.
    std::size_t length = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;   // below U+0800: overlong
        if (lead == 0xED) secondHigh = 0x9F;  // U+D800 to U+DFFF: surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;   // below U+10000: overlong
        if (lead == 0xF4) secondHigh = 0x8F;  // past U+10FFFF
    } else {
        return 0;  // a continuation byte, C0 or C1 (overlong), or F5 to FF
    }
    if (text.size() < length) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < secondLow || second > secondHigh) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!ContinuesCharacter(text[i])) return 0;
    return length;
}

std::size_t FirstCharacterLength(std::string_view text) noexcept {
    if (text.empty()) return 0;
    const std::size_t length = WellFormedCharacterLength(text);
    return length == 0 ? 1 : length;
}

std::size_t LastCharacterLength(std::string_view text) noexcept {
    if (text.empty()) return 0;
    // A well-formed character starts with the one byte of it that does not
    // continue one; every other byte is a character of its own.
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < kLongestCharacter && ContinuesCharacter(text[start])) --start;
    const std::size_t length = text.size() - start;
    return WellFormedCharacterLength(text.substr(start)) == length ? length : 1;
}

std::size_t CharacterCount(std::string_view text) noexcept {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        if (static_cast<unsigned char>(text[i]) < 0x80) ++i;  // ASCII, most of every text
        else i += FirstCharacterLength(text.substr(i));
    }
    return count;
}

}  // namespace platform
