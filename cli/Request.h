// One command as the user gives it, on the command line or as a line of a
// batch: its name and its field texts, in the window's order.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "FieldTexts.h"

namespace cli {

enum class Command { MkTime, LocalTime, GmTime };

// The name users know the command by: "mktime", "localtime" or "gmtime".
std::string_view CommandName(Command command);
std::optional<Command> CommandNamed(std::string_view name);

// The most field texts a command takes: mktime's seven.
constexpr std::size_t kMaxFields = 7;

struct Request {
    Command command = Command::MkTime;
    std::array<std::string_view, kMaxFields> fields{};  // texts as given, not owned
    std::size_t count = 0;                             // fields given, [0, kMaxFields]
};

// The fields each command reads, in the order it takes them.
// mktime: Month Day Year Hour Min Sec IsDST; localtime and gmtime: Time_t.
std::size_t FieldCount(Command command);
conversion::Field FieldAt(Command command, std::size_t index);

// The text a field left out stands for: the window's text at start-up, as
// its design gives it (1 1 1980 12 25 0 -1). Only mktime's fields may be
// left out.
std::string_view StartupText(conversion::Field field);

// The field's name in messages, the last word of the window's label for it
// ("Month", "Time_t", ...); "Serial" for the date serial.
std::string_view FieldName(conversion::Field field);

// Checks a command's name and field count; nullopt and the reason in why
// when they do not fit.
std::optional<Request> MakeRequest(std::string_view name, const std::string_view *fields, std::size_t count,
                                   std::string &why);

// A batch line read as a command: words parted by blanks (spaces and tabs);
// a word may be put in double quotes to hold blanks or be empty ("" or
// "  12"), with no escapes inside. Blank lines and lines whose first word
// begins with # are no command.
struct ParsedLine {
    enum class Kind { Nothing, Command, Error } kind = Kind::Nothing;
    Request request;
    std::string error;  // for Kind::Error
};
ParsedLine ParseLine(std::string_view line);

}  // namespace cli
