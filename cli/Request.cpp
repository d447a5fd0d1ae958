#include "Request.h"

#include <array>

#include "MainDesign.h"

namespace cli {

using conversion::Field;

namespace {

constexpr std::array<Field, kMaxFields> kMkTimeFields{Field::Mon,  Field::Day, Field::Year, Field::Hour,
                                                      Field::Min,  Field::Sec, Field::Isdst};

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Quoted(std::string_view word) {
    std::string text = "'";
    text += word;
    text += '\'';
    return text;
}

}  // namespace

std::string_view CommandName(Command command) {
    switch (command) {
    case Command::MkTime: return "mktime";
    case Command::LocalTime: return "localtime";
    case Command::GmTime: return "gmtime";
    }
    return {};
}

std::optional<Command> CommandNamed(std::string_view name) {
    // Once a batch line: the first letter picks the one name to compare.
    const Command command = name.empty() || name[0] == 'm' ? Command::MkTime
                            : name[0] == 'l'                ? Command::LocalTime
                                                            : Command::GmTime;
    if (CommandName(command) == name) return command;
    return std::nullopt;
}

std::size_t FieldCount(Command command) { return command == Command::MkTime ? kMaxFields : 1; }

Field FieldAt(Command command, std::size_t index) {
    return command == Command::MkTime ? kMkTimeFields[index] : Field::Timet;
}

std::string_view StartupText(Field field) { return main_design::InitialText(field); }

std::string_view FieldName(Field field) {
    // No one types the serial: it goes by the answer's word for it.
    if (field == Field::DateTime) return "Serial";
    // A label may say where its value comes from before the field's name
    // ("C Library Time_t"); one that names two fields ("Wday/ Yday") is
    // taken whole.
    const std::string_view label = main_design::LabelText(field);
    if (label.find('/') != std::string_view::npos) return label;
    return label.substr(label.rfind(' ') + 1);
}

namespace {

// The command of that name, and whether it takes count fields; nullopt and
// the reason in why when not.
std::optional<Command> Checked(std::string_view name, std::size_t count, std::string &why) {
    const std::optional<Command> command = CommandNamed(name);
    if (!command) {
        why = "unknown command " + Quoted(name) + " (mktime, localtime or gmtime)";
    } else if (*command == Command::MkTime) {
        if (count <= kMaxFields) return command;
        why = "mktime takes at most 7 fields (MONTH DAY YEAR HOUR MIN SEC ISDST), not " + std::to_string(count);
    } else {
        if (count == 1) return command;
        why = std::string(name) + " takes one time value (TIME_T), not " + std::to_string(count);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Request> MakeRequest(std::string_view name, const std::string_view *fields, std::size_t count,
                                   std::string &why) {
    const std::optional<Command> command = Checked(name, count, why);
    if (!command) return std::nullopt;
    Request request;
    request.command = *command;
    request.count = count;
    for (std::size_t i = 0; i < count; ++i) request.fields[i] = fields[i];
    return request;
}

ParsedLine ParseLine(std::string_view line) {
    ParsedLine parsed;
    // The words go into the request as they are found: the command's name,
    // then its fields, counted on past the most any command takes.
    std::string_view name;
    std::size_t words = 0;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        if (words == 0 && line[i] == '#') return parsed;  // a comment
        std::string_view word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                parsed.kind = ParsedLine::Kind::Error;
                parsed.error = "a double quote without its closing one";
                return parsed;
            }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
            if (i < line.size() && !IsBlank(line[i])) {
                parsed.kind = ParsedLine::Kind::Error;
                parsed.error = "no blank after a closing double quote";
                return parsed;
            }
        } else {
            const std::size_t start = i;
            while (i < line.size() && !IsBlank(line[i])) ++i;
            word = line.substr(start, i - start);
        }
        if (words == 0) name = word;
        else if (words <= kMaxFields) parsed.request.fields[words - 1] = word;
        ++words;
    }
    if (words == 0) return parsed;  // a blank line

    const std::optional<Command> command = Checked(name, words - 1, parsed.error);
    if (!command) {
        parsed.kind = ParsedLine::Kind::Error;
        return parsed;
    }
    parsed.kind = ParsedLine::Kind::Command;
    parsed.request.command = *command;
    parsed.request.count = words - 1;
    return parsed;
}

}  // namespace cli
