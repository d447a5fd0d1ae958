#include "Runner.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string>

#include "Commands.h"
#include "DecimalSeparator.h"
#include "Exception.h"
#include "FieldsAndValues.h"
#include "quilvex.h"

namespace cli {

using conversion::Field;

namespace {

// The window's fields as one command sees them: the texts given for the
// fields it reads (the start-up texts for those left out), and the serial
// text it shows. The calendar fields and the time value are taken from the
// record and the time value afterwards, as IntToFieldText writes them.
class CommandFields final : public conversion::FieldTexts {
public:
    explicit CommandFields(const Request &request) {
        for (std::size_t i = 0; i < FieldCount(request.command); ++i) {
            const Field field = FieldAt(request.command, i);
            typed_[Index(field)] = i < request.count ? request.fields[i] : StartupText(field);
        }
    }

    std::string Text(Field field) const override {
        lastRead_ = field;
        return std::string(typed_[Index(field)]);
    }
    void SetText(Field field, const std::string &text) override {
        if (field == Field::DateTime) serial_ = text;
    }

    Field LastRead() const { return lastRead_; }
    const std::string &Serial() const { return serial_; }

private:
    static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

    std::array<std::string_view, 10> typed_{};
    mutable Field lastRead_ = Field::Mon;
    std::string serial_;
};

struct Shown {
    bool timeVal;   // the time value: given, or made by a successful mktime
    bool calendar;  // the record: made by mktime, or by a successful breaking down
};

// A line is made in a buffer of its own and handed to the output whole.
class Line {
public:
    void Text(std::string_view text) {
        std::memcpy(end_, text.data(), text.size());
        end_ += text.size();
    }
    void Int(std::int64_t value) { end_ = std::to_chars(end_, end_ + 20, value).ptr; }
    void Value(std::string_view name, std::int32_t value, bool known, std::string_view unknown) {
        Text(name);
        if (known) Int(value);
        else Text(unknown);
    }
    // A serial's text: digits, "-" and the one separator character, which
    // the user's settings choose (on Windows any character at all); plain
    // says that the separator needs no escape.
    void Serial(std::string_view serial, bool json, bool plain) {
        if (plain) {
            Text(serial);
            return;
        }
        for (const char ch : serial) {
            const auto byte = static_cast<unsigned char>(ch);
            if (byte < 0x20 || byte == 0x7f || (json && (ch == '"' || ch == '\\'))) {
                std::string shown;
                if (json && byte >= 0x20 && byte != 0x7f) shown = std::string("\\") + ch;
                else if (json) shown = "\\u00" + std::string{kHex[byte >> 4], kHex[byte & 15]};
                else AppendShown(shown, std::string_view(&ch, 1));
                Text(shown);
            } else {
                *end_++ = ch;
            }
        }
    }
    std::string_view View() const { return {text_, static_cast<std::size_t>(end_ - text_)}; }

private:
    // The longest: a JSON line with a 20-digit line number, ten 11-character
    // values and a serial of at most 10 digits, a separator of at most 4
    // bytes and 2 decimals, well below 400 bytes.
    static constexpr char kHex[] = "0123456789abcdef";
    char text_[400];
    char *end_ = text_;
};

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

void HumanLine(Output &out, const TTimeRec &rec, std::int32_t timeVal, std::int32_t result, Shown shown,
               std::string_view serial, bool plainSerial) {
    Line line;
    line.Value("time_t ", timeVal, shown.timeVal, "-");
    for (const RecordField &field : kRecordFields) line.Value(field.words, rec.*field.value, shown.calendar, "-");
    line.Text(" serial ");
    line.Serial(serial, false, plainSerial);
    if (result != 1) line.Value(" result ", result, true, {});
    line.Text("\n");
    out.Append(line.View());
}

void JsonLine(Output &out, std::uint64_t number, Command command, const TTimeRec &rec, std::int32_t timeVal,
              std::int32_t result, Shown shown, std::string_view serial, bool plainSerial) {
    Line line;
    line.Text("{");
    if (number != 0) {
        line.Text("\"line\":");
        line.Int(static_cast<std::int64_t>(number));
        line.Text(",");
    }
    line.Text("\"command\":\"");
    line.Text(CommandName(command));
    line.Text("\"");
    line.Value(",\"time_t\":", timeVal, shown.timeVal, "null");
    for (const RecordField &field : kRecordFields) line.Value(field.json, rec.*field.value, shown.calendar, "null");
    line.Text(",\"serial\":\"");
    line.Serial(serial, true, plainSerial);
    line.Value("\",\"result\":", result, true, {});
    line.Text("}\n");
    out.Append(line.View());
}

}  // namespace

Runner::Runner(Output &out, std::FILE *errors, Format format)
    : out_(out), errors_(errors), format_(format) {
    // The separator is set before the first command and stays: whether it
    // needs an escape is decided once.
    plainSeparator_ = true;
    for (const char ch : platform::DecimalSeparator()) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7f || ch == '"' || ch == '\\') plainSeparator_ = false;
    }
}

bool Runner::Run(const Request &request, std::uint64_t line) {
    CommandFields fields(request);
    // A record of its own for each command, zero as the window's at start.
    TTimeRec rec{};
    std::int32_t timeVal = 0, result = 0;
    const conversion::SharedValues values{rec, timeVal, result};
    try {
        switch (request.command) {
        case Command::MkTime: conversion::MkTime(fields, values); break;
        case Command::LocalTime: conversion::LclTime(fields, values); break;
        case Command::GmTime: conversion::GmTime(fields, values); break;
        }
    } catch (const platform::EConvertError &e) {
        // A field's text is quoted in its message; the serial's errors quote nothing.
        const Field field = e.Quoted() ? fields.LastRead() : Field::DateTime;
        std::string what(FieldName(field));
        what += ": ";
        what += platform::ReportText(e.Message());
        ReportError(line, what);
        return false;
    }
    const bool made = request.command == Command::MkTime;
    const Shown shown{!made || result > 0, made || result > 0};
    if (format_ == Format::Json)
        JsonLine(out_, line, request.command, rec, timeVal, result, shown, fields.Serial(), plainSeparator_);
    else
        HumanLine(out_, rec, timeVal, result, shown, fields.Serial(), plainSeparator_);
    return result > 0;
}

bool Runner::RunBatch(LineReader &reader) {
    bool succeeded = true;
    LineReader::Line line;
    while (reader.Next(line)) {
        if (line.tooLong) {
            ReportError(line.number, "longer than " + std::to_string(LineReader::kMaxLine) + " bytes");
            succeeded = false;
            continue;
        }
        const ParsedLine parsed = ParseLine(line.text);
        switch (parsed.kind) {
        case ParsedLine::Kind::Nothing: break;
        case ParsedLine::Kind::Error:
            ReportError(line.number, parsed.error);
            succeeded = false;
            break;
        case ParsedLine::Kind::Command:
            if (!Run(parsed.request, line.number)) succeeded = false;
            break;
        }
    }
    return succeeded;
}

void Runner::ReportError(std::uint64_t line, std::string_view what) {
    std::string text = "convert-test: ";
    if (line != 0) {
        text += "line ";
        text += std::to_string(line);
        text += ": ";
    }
    AppendShown(text, what);
    text += '\n';
    out_.Flush();
    std::fwrite(text.data(), 1, text.size(), errors_);
    std::fflush(errors_);
}

}  // namespace cli
