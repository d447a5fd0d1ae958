#include "Runner.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <string>

#include "Commands.h"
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
    // The answer shows the record and the time value from their numbers.
    bool Keeps(Field field) const override { return field == Field::DateTime; }

    Field LastRead() const { return lastRead_; }
    const std::string &Serial() const { return serial_; }

private:
    static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

    std::array<std::string_view, 10> typed_{};
    mutable Field lastRead_ = Field::Mon;
    std::string serial_;
};

}  // namespace

Runner::Runner(std::FILE *out, std::FILE *errors, Style style, bool numbered)
    : out_(out), errors_(errors), style_(style), numbered_(numbered),
      text_(std::make_unique_for_overwrite<char[]>(kFirstBlock)), size_(kFirstBlock) {}

Runner::~Runner() { HandOn(); }

void Runner::HandOn() {
    std::fwrite(text_.get(), 1, used_, out_);
    used_ = 0;
}

void Runner::Flush() {
    HandOn();
    std::fflush(out_);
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
    const Answer answer{.command = request.command,
                        .line = line,
                        .numbered = numbered_,
                        .rec = rec,
                        .timeVal = timeVal,
                        .result = result,
                        .timeValShown = !made || result > 0,
                        .calendarShown = made || result > 0,
                        .serial = fields.Serial()};
    // Each answer goes in after the last; one longer than the room left is
    // written again in a block of its own.
    const std::size_t room = size_ - used_;
    const std::size_t length = WriteAnswer(text_.get() + used_, room, style_, answer);
    if (length > room) {
        HandOn();
        std::string alone(length, '\0');
        WriteAnswer(alone.data(), alone.size(), style_, answer);
        std::fwrite(alone.data(), 1, alone.size(), out_);
    } else {
        used_ += length;
    }
    if (size_ - used_ < kAnswerRoom) {
        if (size_ < kBlock) {
            auto block = std::make_unique_for_overwrite<char[]>(kBlock + kAnswerRoom);
            std::memcpy(block.get(), text_.get(), used_);
            text_ = std::move(block);
            size_ = kBlock + kAnswerRoom;
        } else {
            HandOn();
        }
    }
    return result > 0;
}

bool Runner::RunBatch(LineReader &reader) {
    bool succeeded = true;
    LineReader::Line line;
    while (reader.Next(line)) {
        // A byte order mark says the file is UTF-8: it is no part of the command.
        if (line.number == 1 && line.text.starts_with("\xEF\xBB\xBF")) line.text.remove_prefix(3);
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
    std::string text;
    if (style_ == Style::Json) {
        AppendJsonError(text, line, what);
        HandOn();
        std::fwrite(text.data(), 1, text.size(), out_);
        text.clear();
    }
    AppendErrorLine(text, line, what);
    Flush();
    std::fwrite(text.data(), 1, text.size(), errors_);
    std::fflush(errors_);
}

}  // namespace cli
