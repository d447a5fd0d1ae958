// UTF-8 as the platform layer reads it, one character at a time, and the
// one-character rule of the decimal separator that rests on it.
#include "Utf8.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "DecimalSeparator.h"

namespace {

constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(std::uint32_t value) { return value >= 0xD800 && value <= 0xDFFF; }

// The shortest encoding of value, by the bit layout of UTF-8.
std::string Encode(std::uint32_t value) {
    const auto byte = [](std::uint32_t bits) { return static_cast<char>(static_cast<unsigned char>(bits)); };
    if (value < 0x80) return {byte(value)};
    if (value < 0x800) return {byte(0xC0 | value >> 6), byte(0x80 | (value & 0x3F))};
    if (value < 0x10000)
        return {byte(0xE0 | value >> 12), byte(0x80 | (value >> 6 & 0x3F)), byte(0x80 | (value & 0x3F))};
    return {byte(0xF0 | value >> 18), byte(0x80 | (value >> 12 & 0x3F)), byte(0x80 | (value >> 6 & 0x3F)),
            byte(0x80 | (value & 0x3F))};
}

// The value that the payload bits of length bytes of text spell out,
// whatever their marker bits.
std::uint32_t PayloadOf(std::string_view text, std::size_t length) {
    const auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])); };
    static constexpr std::uint32_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    std::uint32_t value = at(0) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) value = value << 6 | (at(i) & 0x3F);
    return value;
}

// What the reader takes as the character that text starts with is the
// shortest encoding of a code point that is no surrogate.
testing::AssertionResult AcceptsOnlyWellFormed(std::string_view text) {
    const std::size_t length = platform::WellFormedCharacterLength(text);
    if (length == 0) return testing::AssertionSuccess();
    if (length <= text.size()) {
        const std::uint32_t value = PayloadOf(text, length);
        if (value <= kLastCodePoint && !IsSurrogate(value) && Encode(value) == text.substr(0, length))
            return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "took " << length << " bytes of " << testing::PrintToString(text)
                                       << " as a character";
}

TEST(Utf8, EveryCodePointIsOneCharacterCutShortItIsNone) {
    for (std::uint32_t value = 0; value <= kLastCodePoint; ++value) {
        if (IsSurrogate(value)) continue;
        const std::string character = Encode(value);
        ASSERT_EQ(platform::WellFormedCharacterLength(character), character.size()) << std::hex << value;
        ASSERT_EQ(platform::WellFormedCharacterLength(character + "\x80"), character.size()) << std::hex << value;
        ASSERT_EQ(platform::LastCharacterLength("a" + character), character.size()) << std::hex << value;
        for (std::size_t cut = 1; cut < character.size(); ++cut)
            ASSERT_EQ(platform::WellFormedCharacterLength(std::string_view(character).substr(0, cut)), 0u)
                << std::hex << value << " cut to " << cut << " bytes";
    }
}

TEST(Utf8, NothingElseIsACharacter) {
    // Every text of one to three bytes.
    char text[3];
    for (std::uint32_t bits = 0; bits < 1u << 24; ++bits) {
        text[0] = static_cast<char>(bits >> 16);
        text[1] = static_cast<char>(bits >> 8 & 0xFF);
        text[2] = static_cast<char>(bits & 0xFF);
        ASSERT_TRUE(AcceptsOnlyWellFormed(std::string_view(text, 3)));
        if ((bits & 0xFFFF) == 0) {
            ASSERT_TRUE(AcceptsOnlyWellFormed(std::string_view(text, 1)));
        }
        if ((bits & 0xFF) == 0) {
            ASSERT_TRUE(AcceptsOnlyWellFormed(std::string_view(text, 2)));
        }
    }
    // Four bytes from every lead of a four-byte character and above, every
    // second byte, and the edges of the continuation range after it.
    const unsigned char edges[] = {0x00, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (unsigned lead = 0xF0; lead <= 0xFF; ++lead)
        for (unsigned second = 0; second <= 0xFF; ++second)
            for (const unsigned char third : edges)
                for (const unsigned char fourth : edges) {
                    const char four[] = {static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third),
                                         static_cast<char>(fourth)};
                    ASSERT_TRUE(AcceptsOnlyWellFormed(std::string_view(four, 4)));
                }
}

TEST(Utf8, MalformedBytesAreCharactersOfTheirOwn) {
    struct Row {
        const char *why;
        std::string_view text;
        std::size_t first, last, count;
    } rows[] = {
        {"empty", "", 0, 0, 0},
        {"ASCII", "ab", 1, 1, 2},
        {"a stray continuation byte", "\x80" "a\x80", 1, 1, 3},
        {"a lead byte cut short", "\xE2\x82", 1, 1, 2},
        {"an overlong solidus", "\xC0\xAF", 1, 1, 2},
        {"an overlong three-byte form", "\xE0\x80\xAF", 1, 1, 3},
        {"an encoded surrogate", "\xED\xA0\x80", 1, 1, 3},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 1, 1, 4},
        {"no lead byte at all", "\xF8\x88\x80\x80\x80", 1, 1, 5},
        {"a character after a stray byte", "\x80\xE2\x82\xAC", 1, 3, 2},
        {"a character before a stray byte", "\xE2\x82\xAC\x80", 3, 1, 2},
        {"five continuation bytes", "\xBF\xBF\xBF\xBF\xBF", 1, 1, 5},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(platform::FirstCharacterLength(row.text), row.first) << row.why;
        EXPECT_EQ(platform::LastCharacterLength(row.text), row.last) << row.why;
        EXPECT_EQ(platform::CharacterCount(row.text), row.count) << row.why;
    }
}

// Where characters begin in text (one bit a byte offset), read from its
// start, and read back from its end.
std::uint32_t BeginningsForwards(std::string_view text) {
    std::uint32_t beginnings = 0;
    for (std::size_t i = 0; i < text.size(); i += platform::FirstCharacterLength(text.substr(i)))
        beginnings |= 1u << i;
    return beginnings;
}
std::uint32_t BeginningsBackwards(std::string_view text) {
    std::uint32_t beginnings = 0;
    for (std::size_t end = text.size(); end > 0;) {
        end -= platform::LastCharacterLength(text.substr(0, end));
        beginnings |= 1u << end;
    }
    return beginnings;
}

TEST(Utf8, ReadingBackMeetsTheSameCharacters) {
    // Every text of up to five bytes from the bytes where the reading turns.
    const unsigned char bytes[] = {'a', 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                   0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5};
    constexpr std::size_t kBytes = std::size(bytes);
    for (std::size_t length = 1; length <= 5; ++length) {
        std::size_t texts = 1;
        for (std::size_t i = 0; i < length; ++i) texts *= kBytes;
        std::string text(length, '\0');
        for (std::size_t n = 0; n < texts; ++n) {
            for (std::size_t i = 0, rest = n; i < length; ++i, rest /= kBytes)
                text[i] = static_cast<char>(bytes[rest % kBytes]);
            const std::uint32_t forwards = BeginningsForwards(text);
            ASSERT_EQ(BeginningsBackwards(text), forwards) << testing::PrintToString(text);
            ASSERT_EQ(platform::CharacterCount(text), static_cast<std::size_t>(std::popcount(forwards)))
                << testing::PrintToString(text);
        }
    }
}

TEST(DecimalSeparator, OneWellFormedCharacterOrAFullStop) {
    const std::pair<std::string_view, std::string_view> rows[] = {
        {",", ","},
        {"\xD9\xAB", "\xD9\xAB"},                  // U+066B, two bytes
        {"\xF0\x9D\x9F\x8E", "\xF0\x9D\x9F\x8E"},  // outside the BMP, four bytes
        {"", "."},
        {",,", "."},
        {"\xD9", "."},              // cut short
        {"\x80", "."},              // a stray continuation byte
        {"\xC0\xAC", "."},          // an overlong comma
        {"\xE0\x80\xAC", "."},      // another
        {"\xED\xA0\x80", "."},      // a surrogate
        {"\xF4\x90\x80\x80", "."},  // past U+10FFFF
        {"\xFF", "."},
    };
    for (const auto &[symbol, separator] : rows)
        EXPECT_EQ(platform::DecimalSeparatorFromSymbol(symbol), separator) << testing::PrintToString(symbol);
}

}  // namespace
