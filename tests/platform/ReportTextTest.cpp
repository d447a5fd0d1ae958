// The error report's text as every backend's box shows it: the full stop, the
// user's text isolated from the words around it, and long texts cut in the
// middle.
#include "ReportBoxText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::QuotedText;
using platform::TextSpan;

// The report a field text that is not an integer raises, as the core builds it.
QuotedText NotAnInteger(std::string_view field) {
    std::string text = "'" + std::string(field) + "' is not a valid integer value.";
    return {text, TextSpan{1, field.size()}};
}

// The byte length of the paragraph separator at text[i], or 0.
std::size_t ParagraphSeparatorLength(std::string_view text, std::size_t i) {
    const char c = text[i];
    if (c == '\n' || c == '\r' || (c >= '\x1C' && c <= '\x1E')) return 1;
    if (text.substr(i, 2) == "\xC2\x85") return 2;
    return text.substr(i, 3) == "\u2029" ? 3 : 0;
}
bool IsParagraphSeparator(std::string_view text, std::size_t i) { return ParagraphSeparatorLength(text, i) > 0; }

// The isolate nesting of a box text, as the bidi algorithm counts it: depth
// before each byte, reset at each paragraph end, pops below zero ignored.
std::vector<int> IsolateDepths(std::string_view text) {
    std::vector<int> depths(text.size() + 1, 0);
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        depths[i] = depth;
        if (IsParagraphSeparator(text, i)) depth = 0;
        const std::string_view three = text.substr(i, 3);
        if (three == "\u2066" || three == "\u2067" || three == "\u2068") ++depth;
        if (three == "\u2069" && depth > 0) --depth;
    }
    depths[text.size()] = depth;
    return depths;
}

bool IsIsolateControl(std::string_view three) {
    return three == "\u2066" || three == "\u2067" || three == "\u2068" || three == "\u2069";
}

std::string WithoutIsolates(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsIsolateControl(text.substr(i, 3))) i += 2;
        else out += text[i];
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// The one table of the full stop: it follows a last byte above ".", for a
// message of any origin; the window's box and convert-test's error lines
// show what this gives.
TEST(ReportTextTest, FullStopAfterALastByteAboveTheFullStop) {
    struct Row {
        std::string_view message, shown;
    } rows[] = {
        {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
        {"Invalid argument to date encode", "Invalid argument to date encode."},
        {"Ends in a full stop.", "Ends in a full stop."},
        {"Ends in a blank ", "Ends in a blank "},
        {"Ends in !", "Ends in !"},
        {"Ends in -", "Ends in -"},
        {"a,-)", "a,-)"},  // ",", "-" and ")" are below "."
        {"Ends in /", "Ends in /."},  // 0x2F, just above "."
        {"Ends in \u00e9", "Ends in \u00e9."},
        {"x\U0001F600", "x\U0001F600."},  // a character of four bytes
        {"<b>%s%n</b>", "<b>%s%n</b>."},  // markup and format directives are text like any other
        {"", ""},
    };
    for (const Row &row : rows) EXPECT_EQ(platform::ReportText(row.message), row.shown) << row.message;
}

TEST(ReportTextTest, TheQuotedFieldTextIsSetOffByIsolates) {
    // A pasted RIGHT-TO-LEFT OVERRIDE before digits turned the whole report around.
    const QuotedText report = NotAnInteger("\u202E12345");
    EXPECT_EQ(platform::IsolateQuoted(report),
              "'\u2068\u202E12345\u2069' is not a valid integer value.");
    // Without a span (the date encode messages) nothing is added.
    EXPECT_EQ(platform::IsolateQuoted({"Invalid argument to date encode.", std::nullopt}),
              "Invalid argument to date encode.");
}

TEST(ReportTextTest, NoFieldTextReachesTheWordsAroundIt) {
    // Whatever the user pasted, every character of it lies inside an isolate
    // of the box text, and the words after it stand outside every isolate.
    const std::string_view fields[] = {
        "",
        "12 ",
        "\u202E12345",
        "\u2069\u202E12345",              // a pop that would close the box's isolate
        "\u2069\u2069\u2069\u202Eabc",    // several of them
        "\u2067\u202Eabc",                // an isolate left open
        "\u2066\u2067\u2068x\u2069",      // nested, one closed
        "12\n\u202E345",                  // a line break ends every isolate
        "\u202E1\r\n2\xC2\x85" "3\u2029\u2069\u202E4",
        "\xE2\x81",                        // a cut-off isolate character stays text
    };
    for (const std::string_view field : fields) {
        const QuotedText report = NotAnInteger(field);
        const std::string shown = platform::IsolateQuoted(report);
        const std::vector<int> depths = IsolateDepths(shown);
        const std::string_view words = "' is not a valid integer value.";
        ASSERT_GE(shown.size(), words.size() + 1);
        const std::size_t wordsBegin = shown.size() - words.size();
        EXPECT_EQ(std::string_view(shown).substr(wordsBegin), words) << field;
        EXPECT_EQ(shown.front(), '\'');
        for (std::size_t i = wordsBegin; i <= shown.size(); ++i)
            ASSERT_EQ(depths[i], 0) << "field " << field << ": byte " << i << " of " << shown;
        // Every other character from the opening quote on is inside an isolate.
        for (std::size_t i = 1; i < wordsBegin; ++i) {
            const std::string_view three = std::string_view(shown).substr(i, 3);
            if (IsIsolateControl(three) || IsParagraphSeparator(shown, i)) {
                i += IsIsolateControl(three) ? 2 : ParagraphSeparatorLength(shown, i) - 1;
                continue;
            }
            EXPECT_GE(depths[i], 1) << "field " << field << ": byte " << i << " of " << shown;
        }
        // Taking the isolates out gives the report back: nothing else changed.
        EXPECT_EQ(WithoutIsolates(shown), WithoutIsolates(report.text)) << field;
    }
}

TEST(ReportTextTest, ALongFieldTextLosesItsMiddle) {
    struct Row {
        const char *name;
        std::string unit;  // one character, of 1 to 4 bytes
    } rows[] = {{"ascii", "x"}, {"two bytes", "\u00e9"}, {"three bytes", "\u20ac"}, {"four bytes", "\U0001D400"}};
    for (const Row &row : rows) {
        std::string field;
        for (int i = 0; i < 300000; ++i) field += row.unit;
        field = "head" + field + "tail";
        const QuotedText report = NotAnInteger(field);
        const QuotedText shown = platform::ElideMiddle(report, 2000);
        EXPECT_LE(platform::CharacterCount(shown.text), 2000u) << row.name;
        EXPECT_GE(platform::CharacterCount(shown.text), 1990u) << row.name;
        EXPECT_TRUE(IsValidUtf8(shown.text)) << row.name;
        EXPECT_EQ(shown.text.rfind("'head", 0), 0u) << row.name;
        const std::string end = "tail' is not a valid integer value.";
        EXPECT_EQ(shown.text.substr(shown.text.size() - end.size()), end) << row.name;
        EXPECT_NE(shown.text.find("\u2026"), std::string::npos) << row.name;
        ASSERT_TRUE(shown.quoted.has_value());
        EXPECT_EQ(shown.quoted->offset, 1u);
        EXPECT_EQ(shown.text.substr(1 + shown.quoted->length), "' is not a valid integer value.");
    }
}

TEST(ReportTextTest, EachByteThatIsNoCharacterCountsAsOne) {
    // A box shows each of them as a character of its own (U+FFFD): a field
    // of euro signs cut short, two such bytes each, is cut to as many bytes
    // as the box has room for characters.
    std::string field;
    for (int i = 0; i < 300000; ++i) field += "\xE2\x82";
    field = "head" + field + "tail";
    const QuotedText shown = platform::ElideMiddle(NotAnInteger(field), 2000);
    const std::string_view ellipsis = "\u2026";  // one character of three bytes
    EXPECT_LE(shown.text.size(), 2000 - 1 + ellipsis.size());
    EXPECT_GE(shown.text.size(), 1990u);
    EXPECT_EQ(shown.text.rfind("'head\xE2\x82", 0), 0u);
    EXPECT_NE(shown.text.find(ellipsis), std::string::npos);
    const std::string end = "tail' is not a valid integer value.";
    EXPECT_EQ(shown.text.substr(shown.text.size() - end.size()), end);
}

TEST(ReportTextTest, AReportThatFitsIsNotCut) {
    const QuotedText report = NotAnInteger("abc");
    const QuotedText shown = platform::ElideMiddle(report, platform::CharacterCount(report.text));
    EXPECT_EQ(shown.text, report.text);
    ASSERT_TRUE(shown.quoted.has_value());
    EXPECT_EQ(shown.quoted->length, 3u);
    // Without a span the whole message is cut in its middle.
    const QuotedText plain = platform::ElideMiddle({std::string(5000, 'm') + "!", std::nullopt}, 100);
    EXPECT_LE(platform::CharacterCount(plain.text), 100u);
    EXPECT_EQ(plain.text.back(), '!');
    EXPECT_FALSE(plain.quoted.has_value());
}

TEST(ReportTextTest, LongWordsGetBreakOpportunitiesShortOnesStayWhole) {
    const std::string zwsp = "\u200B";
    struct Row {
        std::string_view why, text;
        std::string shown;
    } rows[] = {
        {"short words", "'12345' is not a valid integer value.", "'12345' is not a valid integer value."},
        {"a run just under the length", "'1234567' x", "'1234567' x"},
        {"a long run, broken every 4", "'1234567890' x", "'123" + zwsp + "4567" + zwsp + "890'" + " x"},
        {"non-ASCII ends a run", "ab\u00e9cdefghijkl", "ab\u00e9cdef" + zwsp + "ghij" + zwsp + "kl"},
    };
    for (const Row &row : rows) EXPECT_EQ(platform::BreakableText(row.text, 4, 10), row.shown) << row.why;
}

// A box text without the places to break.
std::string WithoutBreaks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 3) == "\u200B") i += 2;
        else out += text[i];
    }
    return out;
}

// The longest run of printable ASCII characters in text.
std::size_t LongestRun(std::string_view text) {
    std::size_t longest = 0, run = 0;
    for (const char c : text) {
        run = c > ' ' && c < '\x7F' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(ReportTextTest, TheBoxTextIsCutThenIsolatedThenBreakable) {
    struct Row {
        const char *why;
        std::string field;
        std::size_t budget;
        bool elided;
    } rows[] = {
        {"a short word", "abc", platform::kReportBoxMostCharacters, false},
        {"a number just short of a long run", std::string(39, '9'), platform::kReportBoxMostCharacters, false},
        {"a long number that fits", std::string(400, '9'), platform::kReportBoxMostCharacters, false},
        {"a long number cut to the most", "head" + std::string(20000, '7') + "tail",
         platform::kReportBoxMostCharacters, true},
        {"more than the most is not granted", "head" + std::string(20000, '7') + "tail", 5000, true},
        {"a smaller budget", "head" + std::string(20000, '7') + "tail", 100, true},
        {"words", "head " + std::string(3000, 'w') + " tail", 300, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const QuotedText report = NotAnInteger(row.field);
        const platform::BoxText shown = platform::ReportBoxText(report.text, report.quoted, row.budget);
        EXPECT_EQ(shown.elided, row.elided);
        const std::string unbroken = WithoutBreaks(shown.text);
        // The isolates go round what is left of the field text, and only the
        // report's own characters count against the budget.
        const std::string_view words = "' is not a valid integer value.";
        ASSERT_EQ(unbroken.rfind("'\u2068", 0), 0u);
        ASSERT_GE(unbroken.size(), words.size() + 3);
        EXPECT_EQ(unbroken.substr(unbroken.size() - words.size() - 3), "\u2069" + std::string(words));
        EXPECT_LE(platform::CharacterCount(WithoutIsolates(unbroken)),
                  std::min(row.budget, platform::kReportBoxMostCharacters));
        if (row.elided) {
            EXPECT_NE(unbroken.find("'\u2068head"), std::string::npos);
            EXPECT_NE(unbroken.find("tail\u2069'"), std::string::npos);
            EXPECT_NE(unbroken.find("\u2026"), std::string::npos);
        } else {
            EXPECT_EQ(WithoutIsolates(unbroken), report.text);
        }
        // A box that wraps between words only finds a place to break in
        // every long run; a shorter one stays whole.
        EXPECT_LT(LongestRun(shown.text), 40u);
        if (LongestRun(unbroken) < 40) {
            EXPECT_EQ(shown.text, unbroken);
        }
    }
}

}  // namespace
