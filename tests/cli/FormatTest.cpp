// The text convert-test writes, line by line: answers in words and in JSON,
// error lines and error records, and how a text from outside is shown.
#include "Format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using cli::Answer;
using cli::Command;
using cli::Style;

// 1 January 1980, 12:25, as localtime gives it.
constexpr TTimeRec kStart{.Sec = 0, .Min = 25, .Hour = 12, .MDay = 1, .Mon = 1, .Year = 1980, .WDay = 3, .YDay = 1,
                          .IsDst = 0};

// The fields agree with one another when read in UTC: 315532800 is midnight on 1 January 1980, and
// 12 h 25 min more, 44700 seconds, gives 315577500. The serial counts the same moment in days,
// with 745 of 1440 minutes, 0.517, rounded to .52. Tests start from this successful answer and
// change only what they are about; line stays unset, so no line number is written.
Answer Made(Command command) {
    return {.command = command, .rec = kStart, .timeVal = 315577500, .result = 1, .timeValShown = true,
            .calendarShown = true, .serial = "29221.52"};
}

// Starts from an empty string, so a comparison covers the whole line, with its closing newline.
std::string Line(Style style, const Answer &answer) {
    std::string out;
    cli::AppendAnswer(out, style, answer);
    return out;
}

// Each answer is written in both styles from the same data, because they differ in what they leave
// out: words give the result only when it is not 1, while JSON always gives it.
TEST(Answer, InWordsAndInJson) {
    // Only the flag is cleared and timeVal still holds 315577500, so the "-" and the null must
    // come from timeValShown and not from the number.
    Answer failed = Made(Command::MkTime);
    failed.timeValShown = false;
    failed.result = 0;
    // The record keeps its 1980 fields here too: calendarShown alone turns all nine into "-" or
    // null, while the time value and the serial stay.
    Answer broken = Made(Command::LocalTime);
    broken.calendarShown = false;
    broken.result = -1;
    // A line number by itself is enough for JSON to carry it; words also need numbered, which the
    // copy below sets.
    Answer numbered = Made(Command::GmTime);
    numbered.line = 42;
    Answer numberedWords = numbered;
    numberedWords.numbered = true;
    const struct {
        const char *name;
        Answer answer;
        const char *words;
        const char *json;
    } rows[] = {
        {"a success", Made(Command::MkTime),
         "time_t 315577500 month 1 day 1 year 1980 wday 3 yday 1 hour 12 min 25 sec 0 isdst 0 serial 29221.52\n",
         "{\"command\":\"mktime\",\"time_t\":315577500,\"month\":1,\"day\":1,\"year\":1980,\"wday\":3,\"yday\":1,"
         "\"hour\":12,\"min\":25,\"sec\":0,\"isdst\":0,\"serial\":\"29221.52\",\"result\":1}\n"},
        {"a failed mktime: no time value, the result", failed,
         "time_t - month 1 day 1 year 1980 wday 3 yday 1 hour 12 min 25 sec 0 isdst 0 serial 29221.52 result 0\n",
         "{\"command\":\"mktime\",\"time_t\":null,\"month\":1,\"day\":1,\"year\":1980,\"wday\":3,\"yday\":1,"
         "\"hour\":12,\"min\":25,\"sec\":0,\"isdst\":0,\"serial\":\"29221.52\",\"result\":0}\n"},
        {"a failed breaking down: no calendar", broken,
         "time_t 315577500 month - day - year - wday - yday - hour - min - sec - isdst - serial 29221.52 result -1\n",
         "{\"command\":\"localtime\",\"time_t\":315577500,\"month\":null,\"day\":null,\"year\":null,\"wday\":null,"
         "\"yday\":null,\"hour\":null,\"min\":null,\"sec\":null,\"isdst\":null,\"serial\":\"29221.52\","
         "\"result\":-1}\n"},
        {"a batch line: JSON numbered, words not unless asked", numbered,
         "time_t 315577500 month 1 day 1 year 1980 wday 3 yday 1 hour 12 min 25 sec 0 isdst 0 serial 29221.52\n",
         "{\"line\":42,\"command\":\"gmtime\",\"time_t\":315577500,\"month\":1,\"day\":1,\"year\":1980,\"wday\":3,"
         "\"yday\":1,\"hour\":12,\"min\":25,\"sec\":0,\"isdst\":0,\"serial\":\"29221.52\",\"result\":1}\n"},
        {"a batch line, numbered words", numberedWords,
         "line 42 time_t 315577500 month 1 day 1 year 1980 wday 3 yday 1 hour 12 min 25 sec 0 isdst 0 serial "
         "29221.52\n",
         "{\"line\":42,\"command\":\"gmtime\",\"time_t\":315577500,\"month\":1,\"day\":1,\"year\":1980,\"wday\":3,"
         "\"yday\":1,\"hour\":12,\"min\":25,\"sec\":0,\"isdst\":0,\"serial\":\"29221.52\",\"result\":1}\n"},
    };
    // The words and the JSON of a row are checked apart, so one failing does not hide the other.
    for (const auto &row : rows) {
        EXPECT_EQ(Line(Style::Words, row.answer), row.words) << row.name;
        EXPECT_EQ(Line(Style::Json, row.answer), row.json) << row.name;
    }
}

// Out-of-range fields are written as they stand, since a caller may have typed them or a library
// returned them; nothing is clamped or refused on the way out.
TEST(Answer, TheExtremesOfEveryValue) {
    Answer answer = Made(Command::GmTime);
    answer.rec = {.Sec = INT32_MIN, .Min = INT32_MAX, .Hour = -1, .MDay = 0, .Mon = 0, .Year = 0, .WDay = 0,
                  .YDay = 0, .IsDst = -1};
    answer.timeVal = INT32_MIN;
    answer.result = INT32_MIN;
    // The largest unsigned value has twenty digits and would come out as -1 if it were written as
    // a signed number.
    answer.line = UINT64_MAX;
    answer.numbered = true;
    answer.serial = "-693593.00";
    // The words follow their own order, month first and sec after min, not the order of the
    // record's fields, so a minimum in Sec and a maximum in Min also show that no two are swapped.
    EXPECT_EQ(Line(Style::Words, answer),
              "line 18446744073709551615 time_t -2147483648 month 0 day 0 year 0 wday 0 yday 0 hour -1 min "
              "2147483647 sec -2147483648 isdst -1 serial -693593.00 result -2147483648\n");
}

TEST(Answer, TheSerialsSeparatorIsShownAsTextFromOutside) {
    // The user's settings choose the separator; on Windows it may be any character.
    const struct {
        // Some literals are split after a hex escape because the escape takes every hex digit that
        // follows: without the split, the 5 and 2 of "52" would be read as part of it.
        std::string_view serial;
        const char *words;  // after "serial "
        const char *json;   // after "serial":
    } rows[] = {
        {"29221,52", "29221,52", "\"29221,52\""},
        {"29221\xD9\xAB" "52", "29221\xD9\xAB" "52", "\"29221\xD9\xAB" "52\""},  // U+066B, the Arabic one
        {"29221\x01" "52", "29221\\x0152", "\"29221\\u000152\""},
        {"29221\"52", "29221\"52", "\"29221\\\"52\""},
        {"29221\\52", "29221\\52", "\"29221\\\\52\""},
        {"29221\xC2\x85" "52", "29221\\xC2\\x8552", "\"29221\xC2\x85" "52\""},  // NEL, a C1 control
    };
    for (const auto &row : rows) {
        Answer answer = Made(Command::GmTime);
        answer.serial = row.serial;
        const std::string words = Line(Style::Words, answer);
        const std::string json = Line(Style::Json, answer);
        // The 8 is the length of " serial ". With a result of 1 the serial ends the line in words,
        // so the rest must be the serial and the newline.
        EXPECT_EQ(words.substr(words.find(" serial ") + 8), std::string(row.words) + "\n") << row.words;
        // The 9 is the length of "serial": with its quotes and colon; in JSON the result always
        // follows.
        EXPECT_EQ(json.substr(json.find("\"serial\":") + 9), std::string(row.json) + ",\"result\":1}\n")
            << row.json;
    }
}

// A serial longer than any the window makes still comes out whole, between
// the same words, however much of it is spelt out.
TEST(Answer, ASerialOfAnyLength) {
    for (const std::size_t length : {std::size_t{1}, std::size_t{95}, std::size_t{96}, std::size_t{97},
                                     std::size_t{400}, std::size_t{5000}}) {
        // A '7' passes through as one byte, but \x01 grows to four characters in words and six in
        // JSON, so 5000 of them need 20000 and 30000: room reckoned from the serial's own length
        // would be too small.
        for (const char ch : {'7', '\x01'}) {
            const std::string serial(length, ch);
            Answer answer = Made(Command::GmTime);
            answer.serial = serial;
            // The text already there must survive, as the writers append and do not replace.
            std::string words = "kept ", json = "kept ";
            cli::AppendAnswer(words, Style::Words, answer);
            cli::AppendAnswer(json, Style::Json, answer);
            std::string wordsShown, jsonShown;
            for (std::size_t i = 0; i < length; ++i) {
                wordsShown += ch == '7' ? "7" : "\\x01";
                jsonShown += ch == '7' ? "7" : "\\u0001";
            }
            EXPECT_EQ(words, "kept time_t 315577500 month 1 day 1 year 1980 wday 3 yday 1 hour 12 min 25 sec 0 "
                             "isdst 0 serial " + wordsShown + "\n")
                << length;
            EXPECT_EQ(json, "kept {\"command\":\"gmtime\",\"time_t\":315577500,\"month\":1,\"day\":1,\"year\":1980,"
                            "\"wday\":3,\"yday\":1,\"hour\":12,\"min\":25,\"sec\":0,\"isdst\":0,\"serial\":\"" +
                                jsonShown + "\",\"result\":1}\n")
                << length;
        }
    }
}

// Into a caller's buffer: written when it fits, exactly to the byte, and
// its length said either way, the buffer untouched when it does not fit.
TEST(Answer, IntoACallersBuffer) {
    const Answer answer = Made(Command::MkTime);
    const std::string line = Line(Style::Words, answer);
    // One byte short, then the exact length, are the sizes either side of the choice between
    // writing nothing and writing the line.
    for (const std::size_t size : {std::size_t{0}, std::size_t{10}, line.size() - 1, line.size(), cli::kAnswerRoom}) {
        // The buffer has one byte more than the size passed on, a '#' that must still be there
        // afterwards: it shows a write past the end, including a closing NUL at the exact fit.
        std::string buffer(size + 1, '#');
        EXPECT_EQ(cli::WriteAnswer(buffer.data(), size, Style::Words, answer), line.size()) << size;
        if (size >= line.size()) EXPECT_EQ(buffer.substr(0, line.size()), line) << size;
        else EXPECT_EQ(buffer, std::string(size + 1, '#')) << size;
        EXPECT_EQ(buffer.back(), '#') << size;
    }
}

TEST(ErrorLine, NamesTheLineAndShowsTheWords) {
    const struct {
        // Zero means no line number: the "line N:" prefix and the JSON member are both left out.
        std::uint64_t line;
        // The last row gives its length, 19, because the text holds a NUL, where a view made from
        // the bare literal would end.
        std::string_view what;
        const char *text;
        const char *json;
    } rows[] = {
        {0, "Month: 'abc' is not a valid integer value.", "convert-test: Month: 'abc' is not a valid integer value.\n",
         "{\"error\":\"Month: 'abc' is not a valid integer value.\"}\n"},
        {7, "Serial: Invalid argument to date encode.",
         "convert-test: line 7: Serial: Invalid argument to date encode.\n",
         "{\"line\":7,\"error\":\"Serial: Invalid argument to date encode.\"}\n"},
        {3, "Time_t: '1\t\"2\\' is not a valid integer value.",
         "convert-test: line 3: Time_t: '1\\x09\"2\\' is not a valid integer value.\n",
         "{\"line\":3,\"error\":\"Time_t: '1\\\\x09\\\"2\\\\' is not a valid integer value.\"}\n"},
        {1, std::string_view("Time_t: '\xFF\0' is not", 19), "convert-test: line 1: Time_t: '\\xFF\\x00' is not\n",
         "{\"line\":1,\"error\":\"Time_t: '\\\\xFF\\\\x00' is not\"}\n"},
    };
    for (const auto &row : rows) {
        std::string text = "kept ", json = "kept ";
        cli::AppendErrorLine(text, row.line, row.what);
        cli::AppendJsonError(json, row.line, row.what);
        EXPECT_EQ(text, std::string("kept ") + row.text);
        EXPECT_EQ(json, std::string("kept ") + row.json);
    }
}

TEST(JsonString, EscapesQuotesBackslashesAndControls) {
    const struct {
        // The length 3 keeps the leading NUL in the view. Newline, tab and return get the
        // four-digit form and no short one such as \n, DEL is escaped too, and UTF-8 beyond ASCII
        // is copied as it is.
        std::string_view text;
        const char *json;
    } rows[] = {
        {"", "\"\""},
        {"plain text", "\"plain text\""},
        {"\"", "\"\\\"\""},
        {"\\", "\"\\\\\""},
        {std::string_view("\0\x1f\x7f", 3), "\"\\u0000\\u001f\\u007f\""},
        {"\n\t\r", "\"\\u000a\\u0009\\u000d\""},
        {"\xC3\xA9\xF0\x9F\x98\x80", "\"\xC3\xA9\xF0\x9F\x98\x80\""},
    };
    for (const auto &row : rows) {
        std::string out;
        cli::AppendJsonString(out, row.text);
        EXPECT_EQ(out, row.json);
    }
}

TEST(Shown, KeepsCharactersAndSpellsOutTheRest) {
    const struct {
        // Bytes that form no character are spelt out one by one in capital hex. U+009F and U+00A0
        // lie side by side and share the lead byte C2, so the choice must rest on the whole
        // character, not on its first byte.
        std::string_view text;
        const char *shown;
    } rows[] = {
        {"America/New_York", "America/New_York"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},  // é € 😀
        {"a\tb\x1b", "a\\x09b\\x1B"},
        {"\x7f", "\\x7F"},
        {"\xC2\x9F\xC2\xA0", "\\xC2\\x9F\xC2\xA0"},  // the last C1 control, then no-break space
        {"\xFF\xC3", "\\xFF\\xC3"},                  // no character, and a character cut short
        {"\xE2\x82", "\\xE2\\x82"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},          // a surrogate's encoding
        {"\xC0\xAF", "\\xC0\\xAF"},                  // an overlong "/"
    };
    for (const auto &row : rows) EXPECT_EQ(cli::Shown(row.text), row.shown) << row.shown;
}

}  // namespace
