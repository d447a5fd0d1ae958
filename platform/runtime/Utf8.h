// UTF-8 read one character at a time: the one reading of a text's bytes that
// the whole platform layer shares. A character is a well-formed sequence as
// the Unicode standard defines it (no overlong form, no surrogate, nothing
// past U+10FFFF); every other byte is a character of its own, as a text box
// shows it (one U+FFFD each).
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The byte length (1 to 4) of the well-formed character text starts with;
// 0 when text is empty or starts with anything else.
std::size_t WellFormedCharacterLength(std::string_view text) noexcept;

// The byte length of text's first character: that of a well-formed one, else
// 1; 0 for an empty text.
std::size_t FirstCharacterLength(std::string_view text) noexcept;

// The byte length of text's last character, read as FirstCharacterLength
// reads from the start, so that stepping back meets the same characters.
std::size_t LastCharacterLength(std::string_view text) noexcept;

// The characters in text.
std::size_t CharacterCount(std::string_view text) noexcept;

}  // namespace platform
