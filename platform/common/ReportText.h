// The text of an error report, for every backend: the full-stop rule, and what
// a report box shows of a message that holds the user's own text (isolated
// from the words around it, cut in the middle when it is too long to show).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Exception.h"

namespace platform {

// message with "." appended when its last byte is above "." (every byte of a
// multi-byte UTF-8 character is); an empty message stays empty.
std::string ReportText(std::string_view message);

// A UTF-8 text with the span, if any, that is the user's own text.
struct QuotedText {
    std::string text;
    std::optional<TextSpan> quoted;
};

// Characters (code points) in UTF-8 text: the bytes that do not continue one.
std::size_t CharacterCount(std::string_view text);

// At most maxCharacters characters of report, for a box that cannot show more:
// unchanged when it fits; else the quoted span (the whole text when there is
// none) loses characters from its middle, which become one "…" (U+2026), so
// that the words around it and both ends of the user's text stay. Cuts only
// between characters. The result's span covers what is left of the quoted one.
QuotedText ElideMiddle(std::string_view text, const std::optional<TextSpan> &quoted, std::size_t maxCharacters);
inline QuotedText ElideMiddle(const QuotedText &report, std::size_t maxCharacters) {
    return ElideMiddle(report.text, report.quoted, maxCharacters);
}

// The text a box shows: the quoted span set off by FIRST STRONG ISOLATE
// (U+2068) before it and POP DIRECTIONAL ISOLATE (U+2069) after it, so that
// direction controls inside it (a pasted U+202E, say) do not turn the words
// around it. Isolates that the span itself leaves open or closes too many of
// are balanced, and each paragraph of a span that holds line breaks is set
// off on its own, since a paragraph end closes every isolate. Without a span
// the text is returned as it is.
std::string IsolateQuoted(const QuotedText &report);

// text with a ZERO WIDTH SPACE (U+200B) after every breakEvery characters of
// each run of at least longRun printable ASCII characters, so that a box which
// wraps only between words can wrap a long number or word too; shorter words
// stay as they are. The spaces are for showing only, never for copying.
std::string BreakableText(std::string_view text, std::size_t breakEvery, std::size_t longRun);

}  // namespace platform
