#include "Format.h"

#include <charconv>

#include "Utf8.h"

namespace cli {

namespace {

template <typename Integer>
void AppendInt(std::string &out, Integer value) {
    char digits[20];  // "-9223372036854775808" and "18446744073709551615" have 20
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// The record's fields on a line, in the window's order after the time value:
// the name in words (after a blank) and in JSON (after a comma).
struct RecordField {
    std::string_view words;
    std::string_view json;
    std::int32_t TTimeRec::*value;
};
constexpr RecordField kRecordFields[] = {
    {" month ", ",\"month\":", &TTimeRec::Mon},  {" day ", ",\"day\":", &TTimeRec::MDay},
    {" year ", ",\"year\":", &TTimeRec::Year},   {" wday ", ",\"wday\":", &TTimeRec::WDay},
    {" yday ", ",\"yday\":", &TTimeRec::YDay},   {" hour ", ",\"hour\":", &TTimeRec::Hour},
    {" min ", ",\"min\":", &TTimeRec::Min},      {" sec ", ",\"sec\":", &TTimeRec::Sec},
    {" isdst ", ",\"isdst\":", &TTimeRec::IsDst},
};

void AppendValue(std::string &out, std::string_view name, std::int32_t value, bool shown, std::string_view unknown) {
    out += name;
    if (shown) AppendInt(out, value);
    else out += unknown;
}

// A serial's text is digits, "-" and the decimal separator, which the user's
// settings choose (on Windows any character at all): it is shown as any
// text from outside is.
bool IsPlain(std::string_view text) {
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte >= 0x7f || ch == '"' || ch == '\\') return false;
    }
    return true;
}

void AppendWords(std::string &out, const Answer &answer) {
    if (answer.numbered && answer.line != 0) {
        out += "line ";
        AppendInt(out, answer.line);
        out += ' ';
    }
    AppendValue(out, "time_t ", answer.timeVal, answer.timeValShown, "-");
    for (const RecordField &field : kRecordFields)
        AppendValue(out, field.words, answer.rec.*field.value, answer.calendarShown, "-");
    out += " serial ";
    if (IsPlain(answer.serial)) out += answer.serial;
    else AppendShown(out, answer.serial);
    if (answer.result != 1) AppendValue(out, " result ", answer.result, true, {});
    out += '\n';
}

void AppendJson(std::string &out, const Answer &answer) {
    out += '{';
    if (answer.line != 0) {
        out += "\"line\":";
        AppendInt(out, answer.line);
        out += ',';
    }
    out += "\"command\":\"";
    out += CommandName(answer.command);
    out += '"';
    AppendValue(out, ",\"time_t\":", answer.timeVal, answer.timeValShown, "null");
    for (const RecordField &field : kRecordFields)
        AppendValue(out, field.json, answer.rec.*field.value, answer.calendarShown, "null");
    out += ",\"serial\":";
    if (IsPlain(answer.serial)) {
        out += '"';
        out += answer.serial;
        out += '"';
    } else {
        AppendJsonString(out, answer.serial);  // one well-formed character: valid UTF-8
    }
    AppendValue(out, ",\"result\":", answer.result, true, {});
    out += "}\n";
}

}  // namespace

void AppendAnswer(std::string &out, Style style, const Answer &answer) {
    if (style == Style::Json) AppendJson(out, answer);
    else AppendWords(out, answer);
}

void AppendErrorLine(std::string &out, std::uint64_t line, std::string_view what) {
    out += "convert-test: ";
    if (line != 0) {
        out += "line ";
        AppendInt(out, line);
        out += ": ";
    }
    AppendShown(out, what);
    out += '\n';
}

void AppendJsonError(std::string &out, std::uint64_t line, std::string_view what) {
    out += '{';
    if (line != 0) {
        out += "\"line\":";
        AppendInt(out, line);
        out += ',';
    }
    out += "\"error\":";
    AppendJsonString(out, Shown(what));
    out += "}\n";
}

void AppendJsonString(std::string &out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
}

void AppendShown(std::string &out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        std::size_t length = 1;
        bool shown = false;
        if (byte >= 0x20 && byte < 0x7f) {
            shown = true;
        } else if (byte >= 0x80) {
            length = platform::WellFormedCharacterLength(text);
            // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
            shown = length > 1 && !(byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0);
            if (length == 0) length = 1;
        }
        if (shown) {
            out.append(text.data(), length);
        } else {
            for (std::size_t k = 0; k < length; ++k) {
                const auto b = static_cast<unsigned char>(text[k]);
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
        }
        text.remove_prefix(length);
    }
}

std::string Shown(std::string_view text) {
    std::string shown;
    AppendShown(shown, text);
    return shown;
}

}  // namespace cli
