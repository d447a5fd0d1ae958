#include "Format.h"

#include <charconv>
#include <cstring>

#include "Utf8.h"

namespace cli {

namespace {

template <typename Integer>
void AppendInt(std::string &out, Integer value) {
    char digits[20];  // "-9223372036854775808" and "18446744073709551615" have 20
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// A name written before a value: held in a block of a fixed size, which is
// copied whole (a copy of a known size is a few moves), and its length.
struct Name {
    static constexpr std::size_t kBlock = 16;
    char text[kBlock];
    std::size_t length;
};
consteval Name NameOf(std::string_view text) {
    Name name{{}, text.size()};
    if (text.size() > Name::kBlock) throw "a name longer than its block";
    for (std::size_t i = 0; i < text.size(); ++i) name.text[i] = text[i];
    return name;
}

// The record's fields on a line, in the window's order after the time value:
// the name in words (after a blank) and in JSON (after a comma).
struct RecordField {
    Name words;
    Name json;
    std::int32_t TTimeRec::*value;
};
constexpr RecordField kRecordFields[] = {
    {NameOf(" month "), NameOf(",\"month\":"), &TTimeRec::Mon},
    {NameOf(" day "), NameOf(",\"day\":"), &TTimeRec::MDay},
    {NameOf(" year "), NameOf(",\"year\":"), &TTimeRec::Year},
    {NameOf(" wday "), NameOf(",\"wday\":"), &TTimeRec::WDay},
    {NameOf(" yday "), NameOf(",\"yday\":"), &TTimeRec::YDay},
    {NameOf(" hour "), NameOf(",\"hour\":"), &TTimeRec::Hour},
    {NameOf(" min "), NameOf(",\"min\":"), &TTimeRec::Min},
    {NameOf(" sec "), NameOf(",\"sec\":"), &TTimeRec::Sec},
    {NameOf(" isdst "), NameOf(",\"isdst\":"), &TTimeRec::IsDst},
};

// An answer is written in place, in room made for the longest one: its text
// is a few hundred bytes of names and numbers, and a batch writes millions.
class Writer {
public:
    explicit Writer(char *at) : at_(at) {}
    void Text(std::string_view text) {
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }
    // A name's whole block goes in, and the next write covers what is past it.
    void Put(const Name &name) {
        std::memcpy(at_, name.text, Name::kBlock);
        at_ += name.length;
    }
    void Char(char c) { *at_++ = c; }
    template <typename Integer>
    void Int(Integer value) {
        at_ = std::to_chars(at_, at_ + 20, value).ptr;
    }
    void Value(const Name &name, std::int32_t value, bool shown, const Name &unknown) {
        Put(name);
        if (shown) Int(value);
        else Put(unknown);
    }
    char *End() const { return at_; }

private:
    char *at_;
};

constexpr Name kDash = NameOf("-");
constexpr Name kNull = NameOf("null");

// Every name and value of the longest answer, the JSON one, but its serial.
constexpr std::size_t kRoomBesideTheSerial =
    sizeof "{\"line\":18446744073709551615,\"command\":\"localtime\",\"time_t\":-2147483648" +
    9 * sizeof ",\"month\":-2147483648" + sizeof ",\"serial\":\"\"" + sizeof ",\"result\":-2147483648}\n" +
    Name::kBlock;  // the last name's block, copied whole
// A serial's digits, sign and separator (at most four bytes, each shown in
// at most six) are far fewer than what is left.
static_assert(kAnswerRoom > kRoomBesideTheSerial + 64);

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

void WriteWords(Writer &out, const Answer &answer, std::string_view serial) {
    if (answer.numbered && answer.line != 0) {
        out.Put(NameOf("line "));
        out.Int(answer.line);
        out.Char(' ');
    }
    out.Value(NameOf("time_t "), answer.timeVal, answer.timeValShown, kDash);
    for (const RecordField &field : kRecordFields)
        out.Value(field.words, answer.rec.*field.value, answer.calendarShown, kDash);
    out.Put(NameOf(" serial "));
    out.Text(serial);
    if (answer.result != 1) out.Value(NameOf(" result "), answer.result, true, kDash);
    out.Char('\n');
}

// serial quoted already unless quote.
void WriteJson(Writer &out, const Answer &answer, std::string_view serial, bool quote) {
    out.Char('{');
    if (answer.line != 0) {
        out.Put(NameOf("\"line\":"));
        out.Int(answer.line);
        out.Char(',');
    }
    out.Put(NameOf("\"command\":\""));
    out.Text(CommandName(answer.command));
    out.Char('"');
    out.Value(NameOf(",\"time_t\":"), answer.timeVal, answer.timeValShown, kNull);
    for (const RecordField &field : kRecordFields)
        out.Value(field.json, answer.rec.*field.value, answer.calendarShown, kNull);
    out.Put(NameOf(",\"serial\":"));
    if (quote) out.Char('"');
    out.Text(serial);
    if (quote) out.Char('"');
    out.Value(NameOf(",\"result\":"), answer.result, true, kNull);
    out.Put(NameOf("}\n"));
}

}  // namespace

std::size_t WriteAnswer(char *buffer, std::size_t size, Style style, const Answer &answer) {
    // The serial as it is shown: plain, or spelt out as a text from outside.
    std::string shown;
    std::string_view serial = answer.serial;
    const bool plain = IsPlain(serial);
    if (!plain) {
        if (style == Style::Json) AppendJsonString(shown, serial);  // one well-formed character: valid UTF-8
        else AppendShown(shown, serial);
        serial = shown;
    }
    const auto write = [&](char *at) {
        Writer writer(at);
        if (style == Style::Json) WriteJson(writer, answer, serial, plain);
        else WriteWords(writer, answer, serial);
        return static_cast<std::size_t>(writer.End() - at);
    };
    const std::size_t most = kRoomBesideTheSerial + serial.size();
    if (size >= most) return write(buffer);
    // Made apart, and handed over if it fits after all.
    std::string line(most, '\0');
    const std::size_t length = write(line.data());
    if (length <= size) std::memcpy(buffer, line.data(), length);
    return length;
}

void AppendAnswer(std::string &out, Style style, const Answer &answer) {
    const std::size_t start = out.size();
    out.resize(start + kAnswerRoom);
    const std::size_t length = WriteAnswer(out.data() + start, kAnswerRoom, style, answer);
    if (length > kAnswerRoom) {
        out.resize(start + length);
        WriteAnswer(out.data() + start, length, style, answer);
    }
    out.resize(start + length);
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
