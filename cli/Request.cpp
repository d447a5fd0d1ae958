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

std::optional<Request> MakeRequest(std::string_view name, const std::string_view *fields, std::size_t count,
                                   std::string &why) {
    const std::optional<Command> command = CommandNamed(name);
    if (!command) {
        why = "unknown command " + Quoted(name) + " (mktime, localtime or gmtime)";
        return std::nullopt;
    }
    if (*command == Command::MkTime) {
        if (count > kMaxFields) {
            why = "mktime takes at most 7 fields (MONTH DAY YEAR HOUR MIN SEC ISDST), not " + std::to_string(count);
            return std::nullopt;
        }
    } else if (count != 1) {
        why = std::string(name) + " takes one time value (TIME_T), not " + std::to_string(count);
        return std::nullopt;
    }
    Request request;
    request.command = *command;
    request.count = count;
    for (std::size_t i = 0; i < count; ++i) request.fields[i] = fields[i];
    return request;
}

ParsedLine ParseLine(std::string_view line) {
    ParsedLine parsed;
    // The command and up to one word more than any command takes: enough to
    // tell that a line has too many.
    std::array<std::string_view, kMaxFields + 2> words;
    std::size_t count = 0, extra = 0;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        if (count == 0 && line[i] == '#') return parsed;  // a comment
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
        if (count < words.size()) words[count++] = word;
        else ++extra;
    }
    if (count == 0) return parsed;  // a blank line

    std::optional<Request> request = MakeRequest(words[0], words.data() + 1, count - 1 + extra, parsed.error);
    if (!request) {
        parsed.kind = ParsedLine::Kind::Error;
        return parsed;
    }
    parsed.kind = ParsedLine::Kind::Command;
    parsed.request = *request;
    return parsed;
}

}  // namespace cli
