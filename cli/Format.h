// The text convert-test writes: a command's answer in words or as JSON, and
// its error lines. Each function appends to the caller's string, so that a
// batch reuses one buffer for all its lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Request.h"
#include "quilvex.h"

namespace cli {

enum class Style { Words, Json };

// What one command gives, as the window would show it.
struct Answer {
    Command command = Command::MkTime;
    std::uint64_t line = 0;        // the batch line's number, 0 for the command line
    bool numbered = false;         // the words begin with "line N" (JSON always has it in a batch)
    TTimeRec rec{};
    std::int32_t timeVal = 0;
    std::int32_t result = 0;
    bool timeValShown = false;     // the time value: given, or made by a successful mktime
    bool calendarShown = false;    // the record: made by mktime, or by a successful breaking down
    std::string_view serial;       // the date serial's text
};

// One line, "\n" included:
//   words: [line N ]time_t T month M ... isdst D serial S[ result R]
//   JSON:  {["line":N,]"command":"...","time_t":T,...,"serial":"S","result":R}
// with "-" (words) or null (JSON) for a value not shown.
void AppendAnswer(std::string &out, Style style, const Answer &answer);

// The same line written into a caller's buffer of size bytes when it fits;
// its length either way, as snprintf gives it, so that a caller can make
// room and write it again. Every answer of a serial that FormatSerial makes
// fits in kAnswerRoom.
inline constexpr std::size_t kAnswerRoom = 768;
std::size_t WriteAnswer(char *buffer, std::size_t size, Style style, const Answer &answer);

// "convert-test: line N: what\n" (without "line N: " for line 0), what shown
// as AppendShown shows it.
void AppendErrorLine(std::string &out, std::uint64_t line, std::string_view what);

// {"line":N,"error":"what"}\n (without "line" for line 0): a failed
// command's record beside the answers, what shown as AppendShown shows it.
void AppendJsonError(std::string &out, std::uint64_t line, std::string_view what);

// text as a JSON string, quotes included: '"', '\' and every control
// character (C0 and DEL) escaped, the rest as it is.
void AppendJsonString(std::string &out, std::string_view text);

// text as it can be shown on one line of a terminal: printable ASCII and
// well-formed UTF-8 characters as they are; each byte of a control character
// (C0, DEL, C1) and every byte of no well-formed character as \xNN.
void AppendShown(std::string &out, std::string_view text);
std::string Shown(std::string_view text);

}  // namespace cli
