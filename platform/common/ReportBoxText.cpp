/*
 * Prepares a report for its box in three passes: the middle of an over-long text is cut, the
 * user's span is wrapped in isolates, and long ASCII runs receive break points. The cut comes
 * first because it counts the characters of the report itself; the invisible characters that the
 * later passes insert do not use up the budget. Spans and offsets are in bytes while limits are in
 * characters, and two helpers turn a count of characters into a byte offset. A span holds only for
 * the text it travels with, so the cut returns a new one.
 */
#include "ReportBoxText.h"

#include <utility>

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view kFirstStrongIsolate = "\u2068";
constexpr std::string_view kPopDirectionalIsolate = "\u2069";
constexpr std::string_view kEllipsis = "\u2026";

// Byte offset of the character that starts count characters after begin.
std::size_t AdvanceCharacters(std::string_view text, std::size_t begin, std::size_t count) {
    // Running out of text ends the walk early, so a count larger than what is left gives the end
    // of the text.
    std::size_t i = begin;
    for (; i < text.size() && count > 0; --count) i += FirstCharacterLength(text.substr(i));
    return i;
}

// Byte offset where the last count characters of text[0, end) begin.
std::size_t BackCharacters(std::string_view text, std::size_t end, std::size_t count) {
    std::size_t i = end;
    for (; i > 0 && count > 0; --count) i -= LastCharacterLength(text.substr(0, i));
    return i;
}

// The length of the paragraph separator (bidi class B) at text[i], or 0.
std::size_t ParagraphSeparatorAt(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // CR LF is met as two separators of one byte each, so the caller finds an empty piece between
    // them.
    if (byte == 0x0A || byte == 0x0D || (byte >= 0x1C && byte <= 0x1E)) return 1;
    if (text.substr(i, 2) == "\xC2\x85") return 2;
    if (text.substr(i, 3) == "\u2029") return 3;
    return 0;
}

bool IsIsolateInitiatorAt(std::string_view text, std::size_t i) {
    // LEFT-TO-RIGHT (U+2066), RIGHT-TO-LEFT (U+2067) and FIRST STRONG (U+2068) ISOLATE
    return text.substr(i, 2) == "\xE2\x81" && i + 2 < text.size() &&
           (text[i + 2] == '\xA6' || text[i + 2] == '\xA7' || text[i + 2] == '\xA8');
}

// One paragraph's worth of the user's text, set off from what surrounds it.
void AppendIsolated(std::string &out, std::string_view piece) {
    // A pop inside the piece closes the piece's own latest isolate if one is open; otherwise it
    // would close the isolate put around the piece and let the rest of it affect the surrounding
    // words.
    std::size_t unmatchedPops = 0;  // pops that would close an isolate opened outside
    std::size_t open = 0;           // isolates the piece opens and leaves open
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (IsIsolateInitiatorAt(piece, i)) ++open;
        else if (piece.substr(i, 3) == kPopDirectionalIsolate) {
            if (open > 0) --open;
            else ++unmatchedPops;
        }
    }
    // One initiator is the wrapper itself and the others feed the unmatched pops. A piece with one
    // stray pop gets two initiators before it and one pop after it: the stray pop closes the inner
    // isolate, the final one the outer.
    for (std::size_t i = 0; i <= unmatchedPops; ++i) out += kFirstStrongIsolate;
    out += piece;
    // An isolate left open by the piece would swallow the wrapper's pop, so each gets a pop of its
    // own before the wrapper's.
    for (std::size_t i = 0; i <= open; ++i) out += kPopDirectionalIsolate;
}

}  // namespace

QuotedText ElideMiddle(std::string_view text, const std::optional<TextSpan> &quoted, std::size_t maxCharacters) {
    const std::size_t total = CharacterCount(text);
    if (total <= maxCharacters) return {std::string(text), quoted};

    TextSpan region = quoted.value_or(TextSpan{0, text.size()});
    // The offset is clamped before the length, so the subtraction cannot wrap and a span reaching
    // past the text is cut to it.
    region.offset = std::min(region.offset, text.size());
    region.length = std::min(region.length, text.size() - region.offset);
    const std::string_view inside = text.substr(region.offset, region.length);
    const std::size_t insideCount = CharacterCount(inside);
    const std::size_t outside = total - insideCount;
    // What the region may keep besides the "…"; at least one character each side.
    const std::size_t room = maxCharacters > outside + 1 ? maxCharacters - outside - 1 : 0;
    // With maxCharacters 10 and 4 characters outside the region, room is 10 - 4 - 1 = 5: the head
    // keeps 3, the tail 2, and with the ellipsis the result has 10 characters.
    const std::size_t keep = std::max<std::size_t>(room, 2);
    if (insideCount <= keep) return {std::string(text), quoted};

    const std::size_t headEnd = AdvanceCharacters(inside, 0, (keep + 1) / 2);
    const std::size_t tailBegin = BackCharacters(inside, inside.size(), keep / 2);
    QuotedText shown;
    // A UTF-8 character takes at most four bytes.
    shown.text.reserve(maxCharacters * 4 + kEllipsis.size());
    shown.text.append(text.substr(0, region.offset));
    shown.text.append(inside.substr(0, headEnd));
    shown.text.append(kEllipsis);
    shown.text.append(inside.substr(tailBegin));
    // Measured before the text after the region is appended; the region still starts at its old
    // offset because everything before it was copied whole.
    const std::size_t regionLength = shown.text.size() - region.offset;
    shown.text.append(text.substr(region.offset + region.length));
    if (quoted) shown.quoted = TextSpan{region.offset, regionLength};
    return shown;
}

std::string IsolateQuoted(const QuotedText &report) {
    if (!report.quoted) return report.text;
    const std::string_view text = report.text;
    const std::size_t begin = std::min(report.quoted->offset, text.size());
    const std::size_t end = begin + std::min(report.quoted->length, text.size() - begin);

    std::string out;
    out.reserve(text.size() + 16);
    out.append(text.substr(0, begin));
    std::size_t pieceBegin = begin;
    // Stepping by single bytes is enough: in UTF-8 neither a control byte nor a lead byte occurs
    // inside another character, so no separator is found in the middle of one.
    for (std::size_t i = begin; i < end;) {
        const std::size_t separator = ParagraphSeparatorAt(text, i);
        if (separator == 0) {
            ++i;
            continue;
        }
        // The separator stays outside the isolates: a span of "a", a line feed and "b" becomes two
        // isolated pieces with the bare line feed between them.
        AppendIsolated(out, text.substr(pieceBegin, i - pieceBegin));
        out.append(text.substr(i, separator));
        i += separator;
        pieceBegin = i;
    }
    // The last piece is added even when it is empty, so a span of length 0 still yields an
    // initiator and a pop.
    AppendIsolated(out, text.substr(pieceBegin, end - pieceBegin));
    out.append(text.substr(end));
    return out;
}

std::string BreakableText(std::string_view text, std::size_t breakEvery, std::size_t longRun) {
    constexpr std::string_view kZeroWidthSpace = "\u200B";
    // Bytes of multi-byte characters fail this test whether char is signed or not, so they end a
    // run and are copied unchanged, and no break lands inside a character.
    const auto graphic = [](char c) { return c > ' ' && c < '\x7F'; };
    // A step of 0 would divide by zero in the reserve below and keep the loop over a long run from
    // advancing.
    breakEvery = std::max<std::size_t>(breakEvery, 1);
    std::string out;
    out.reserve(text.size() + text.size() / breakEvery * kZeroWidthSpace.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (end < text.size() && graphic(text[end])) ++end;
        if (end == i) {
            out += text[i++];
            continue;
        }
        const std::string_view run = text.substr(i, end - i);
        if (run.size() < longRun) {
            out += run;
        } else {
            // The space goes before each chunk but the first: a run of 40 with a step of 8 gets
            // four, and none at its ends.
            for (std::size_t k = 0; k < run.size(); k += breakEvery) {
                if (k > 0) out += kZeroWidthSpace;
                out += run.substr(k, breakEvery);
            }
        }
        i = end;
    }
    return out;
}

BoxText ReportBoxText(std::string_view text, const std::optional<TextSpan> &quoted, std::size_t budget) {
    // A box wraps between words only: a word or number of kLongRun characters
    // or more breaks every kBreakEvery, a shorter one stays whole.
    constexpr std::size_t kBreakEvery = 8;
    constexpr std::size_t kLongRun = 40;
    const QuotedText cut = ElideMiddle(text, quoted, std::min(budget, kReportBoxMostCharacters));
    // The comparison uses the cut text, before isolates and spaces are added, so these alone never
    // count as a cut.
    return {BreakableText(IsolateQuoted(cut), kBreakEvery, kLongRun), cut.text != text};
}

// Members are initialised in the order the class declares them; box reads full and quoted, so it
// must stay declared after both.
BoxReport::BoxReport(std::string text, const std::optional<TextSpan> &userText)
    : full(std::move(text)), quoted(userText), box(ReportBoxText(full, quoted)) {}

}  // namespace platform
