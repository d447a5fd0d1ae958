// The text of an error report's box, for every backend: beside the
// full-stop rule (ReportText, platform/runtime/ReportText.h), what a box
// shows of a message that holds the user's own text (isolated from the words
// around it, cut in the middle when it is too long to show, long runs
// breakable).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Exception.h"
#include "Utf8.h"

namespace platform {

// A UTF-8 text with the span, if any, that is the user's own text.
struct QuotedText {
    std::string text;
    std::optional<TextSpan> quoted;
};

// At most maxCharacters characters of report, for a box that cannot show more:
// unchanged when it fits; else the quoted span (the whole text when there is
// none) loses characters from its middle, which become one "…" (U+2026), so
// that the words around it and both ends of the user's text stay. Cuts only
// between characters (Utf8.h). The result's span covers what is left of the
// quoted one.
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

// The most characters a report box shows. A system's box lays its text out
// several times over as it sizes itself (Qt's about 20 microseconds a
// character), so the most is what one shows without a pause, some fifteen
// lines.
inline constexpr std::size_t kReportBoxMostCharacters = 1000;

// What a report box shows of a report.
struct BoxText {
    std::string text;
    bool elided = false;  // the middle of the report was cut
};

// The text every backend's report box shows of text, in this order: cut to
// budget characters (at most kReportBoxMostCharacters; a backend that
// measures its screen may ask for fewer) by ElideMiddle, the user's text set
// off by IsolateQuoted, then long runs made breakable by BreakableText, as
// the systems' boxes wrap between words only and a long number would
// otherwise widen the box past the screen.
BoxText ReportBoxText(std::string_view text, const std::optional<TextSpan> &quoted,
                      std::size_t budget = kReportBoxMostCharacters);

// A report as a box is given it: the text as it was written (what the box's
// copy gives) and, finished, what the box shows of it. A box that measures
// its screen and finds it holds fewer characters asks for a shorter cut.
struct BoxReport {
    BoxReport(std::string text, const std::optional<TextSpan> &userText);

    std::string full;
    std::optional<TextSpan> quoted;
    BoxText box;  // ReportBoxText at kReportBoxMostCharacters

    BoxText BoxAtMost(std::size_t budget) const { return ReportBoxText(full, quoted, budget); }
};

}  // namespace platform
