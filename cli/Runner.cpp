#include "Runner.h"

#include <array>
#include <string>

#include "Commands.h"
#include "Exception.h"
#include "FieldTexts.h"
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
        if (field == Field::DateTime) {
            serial_ = text;
            hasSerial_ = true;
        }
    }

    Field LastRead() const { return lastRead_; }
    bool HasSerial() const { return hasSerial_; }
    const std::string &Serial() const { return serial_; }

private:
    static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

    std::array<std::string_view, 10> typed_{};
    mutable Field lastRead_ = Field::Mon;
    std::string serial_;
    bool hasSerial_ = false;
};

struct Shown {
    bool timeVal;   // the time value: given, or made by a successful mktime
    bool calendar;  // the record: made by mktime, or by a successful breaking down
};

void HumanLine(Output &out, const TTimeRec &rec, std::int32_t timeVal, std::int32_t result, Shown shown,
               std::string_view serial) {
    const auto value = [&](std::string_view name, std::int32_t v, bool known) {
        out.Append(name);
        if (known) out.AppendInt(v);
        else out.Append('-');
    };
    value("time_t ", timeVal, shown.timeVal);
    value(" month ", rec.Mon, shown.calendar);
    value(" day ", rec.MDay, shown.calendar);
    value(" year ", rec.Year, shown.calendar);
    value(" wday ", rec.WDay, shown.calendar);
    value(" yday ", rec.YDay, shown.calendar);
    value(" hour ", rec.Hour, shown.calendar);
    value(" min ", rec.Min, shown.calendar);
    value(" sec ", rec.Sec, shown.calendar);
    value(" isdst ", rec.IsDst, shown.calendar);
    out.Append(" serial ");
    out.Append(serial);
    if (result != 1) {
        out.Append(" result ");
        out.AppendInt(result);
    }
    out.Append('\n');
}

void JsonLine(Output &out, std::uint64_t line, Command command, const TTimeRec &rec, std::int32_t timeVal,
              std::int32_t result, Shown shown, std::string_view serial) {
    const auto value = [&](std::string_view name, std::int32_t v, bool known) {
        out.Append(name);
        if (known) out.AppendInt(v);
        else out.Append("null");
    };
    out.Append('{');
    if (line != 0) {
        out.Append("\"line\":");
        out.AppendInt(static_cast<std::int64_t>(line));
        out.Append(',');
    }
    out.Append("\"command\":\"");
    out.Append(CommandName(command));
    out.Append('"');
    value(",\"time_t\":", timeVal, shown.timeVal);
    value(",\"month\":", rec.Mon, shown.calendar);
    value(",\"day\":", rec.MDay, shown.calendar);
    value(",\"year\":", rec.Year, shown.calendar);
    value(",\"wday\":", rec.WDay, shown.calendar);
    value(",\"yday\":", rec.YDay, shown.calendar);
    value(",\"hour\":", rec.Hour, shown.calendar);
    value(",\"min\":", rec.Min, shown.calendar);
    value(",\"sec\":", rec.Sec, shown.calendar);
    value(",\"isdst\":", rec.IsDst, shown.calendar);
    out.Append(",\"serial\":");
    AppendJsonString(out, serial);  // digits and one separator character
    out.Append(",\"result\":");
    out.AppendInt(result);
    out.Append("}\n");
}

}  // namespace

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
        what += WithFullStop(e.Message());
        ReportError(line, what);
        return false;
    }
    const bool made = request.command == Command::MkTime;
    const Shown shown{!made || result > 0, made || result > 0};
    if (format_ == Format::Json) JsonLine(out_, line, request.command, rec, timeVal, result, shown, fields.Serial());
    else HumanLine(out_, rec, timeVal, result, shown, fields.Serial());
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
