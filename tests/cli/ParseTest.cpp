// The command line as the parser takes it: which command, its operands and
// the options, wherever they stand; and that each refusal is a sentence of
// the program's own, never the parser's.
#include "Parse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Subcommand.h"

namespace {

using Words = std::vector<std::string>;

// The defaults stand for an option that was not given, so a row names just what its words should
// change and the other members are still compared. A batch row therefore also checks that no
// operand or zone came with it.
struct Taken {
    std::string command = {};  // "" for a batch
    Words operands = {};
    std::string batch = {};
    // Empty when there is no --tz, which keeps "not given" apart from a zone whose text is empty.
    std::optional<std::string> zone = {};
    bool json = false;
    bool lineNumbers = false;
};

// Options are taken before or after the command, with their value joined by = or as the next word.
// A negative number such as -5 or -1 is an operand as it stands, while -$1 is one only after --.
// An empty word still counts as an operand.
TEST(Parse, TakesTheCommandItsOperandsAndTheOptions) {
    const struct {
        Words arguments;
        Taken taken;
    } rows[] = {
        {{"mktime"}, {.command = "mktime"}},
        {{"mktime", "11", "7", "2021", "1", "30", "0", "-1"},
         {.command = "mktime", .operands = {"11", "7", "2021", "1", "30", "0", "-1"}}},
        {{"--tz", "UTC0", "gmtime", "$7FFFFFFF"}, {.command = "gmtime", .operands = {"$7FFFFFFF"}, .zone = "UTC0"}},
        {{"localtime", "5", "--tz", "EST5EDT", "--json"},
         {.command = "localtime", .operands = {"5"}, .zone = "EST5EDT", .json = true}},
        {{"--tz=America/New_York", "localtime", "-5"},
         {.command = "localtime", .operands = {"-5"}, .zone = "America/New_York"}},
        {{"gmtime", "--", "-$1"}, {.command = "gmtime", .operands = {"-$1"}}},
        {{"gmtime", ""}, {.command = "gmtime", .operands = {""}}},
        {{"-"}, {.batch = "-"}},
        {{"--line-numbers", "--batch", "some file"}, {.batch = "some file", .lineNumbers = true}},
        {{"--batch=-", "--json"}, {.batch = "-", .json = true}},
    };
    for (const auto &row : rows) {
        const cli::Parsed parsed = cli::Parse(row.arguments);
        // Ends the test at the first row that is refused, since the options compared below mean
        // something only for Run. Calling front() relies on no row here having an empty word list.
        ASSERT_EQ(parsed.kind, cli::Parsed::Kind::Run) << row.arguments.front() << ": " << parsed.text;
        const cli::Options &options = parsed.options;
        // A batch leaves the command pointer null, so it is tested before the name is read and
        // compared as "".
        EXPECT_EQ(options.command == nullptr ? "" : std::string(options.command->name), row.taken.command);
        EXPECT_EQ(options.operands, row.taken.operands);
        EXPECT_EQ(options.batch, row.taken.batch);
        EXPECT_EQ(options.zone, row.taken.zone);
        EXPECT_EQ(options.json, row.taken.json);
        EXPECT_EQ(options.lineNumbers, row.taken.lineNumbers);
    }
}

// Each row breaks one rule and gives the full sentence expected for it. Changing a command's name,
// its operand names or the list of commands means changing these texts too.
TEST(Parse, RefusesInItsOwnWords) {
    const struct {
        Words arguments;
        const char *why;
    } rows[] = {
        {{}, "a command (mktime, localtime, gmtime, check or explain), - or --batch FILE"},
        {{"frob", "1", "2"}, "unknown command 'frob' (mktime, localtime, gmtime, check or explain)"},
        {{"GMTIME", "1"}, "unknown command 'GMTIME' (mktime, localtime, gmtime, check or explain)"},
        {{"--", "gmtime", "5"}, "'gmtime' after -- is a field: the command goes before --"},
        {{"gmtime"}, "gmtime needs a time value (TIME_T)"},
        {{"localtime", "1", "2"}, "unexpected argument '2': localtime takes one time value (TIME_T)"},
        {{"mktime", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
         "unexpected argument '8': mktime takes at most 7 fields (MONTH DAY YEAR HOUR MIN SEC ISDST)"},
        {{"gmtime", "-$1"}, "unknown option '-$1' (a field text that begins with - goes after --)"},
        {{"--jsn", "gmtime", "0"}, "unknown option '--jsn' (a field text that begins with - goes after --)"},
        {{"gmtime", "0", "--tz"}, "--tz needs a zone (--tz ZONE)"},
        {{"--batch"}, "--batch needs a file (--batch FILE)"},
        {{"--batch", ""}, "--batch needs a file (--batch FILE)"},
        {{"--batch", "a", "--batch", "b"}, "--batch is given more than once"},
        {{"--tz", "UTC0", "--tz=EST5EDT", "gmtime", "0"}, "--tz is given more than once"},
        {{"--locale=de", "gmtime", "0"}, "--locale takes no value"},
        {{"--json=maybe", "-"}, "--json takes no value"},
        {{"-", "gmtime", "0"}, "either a command or a batch, not both"},
        {{"--batch", "f", "mktime"}, "either a command or a batch, not both"},
        {{"--batch", "f", "-"}, "either - or --batch FILE, not both"},
        {{"gm\x1btime"}, "unknown command 'gm\\x1Btime' (mktime, localtime, gmtime, check or explain)"},
    };
    for (const auto &row : rows) {
        const cli::Parsed parsed = cli::Parse(row.arguments);
        // The message shows the expected sentence, not the first word as in the test above,
        // because the first row has no words and front() would be undefined on it.
        EXPECT_EQ(parsed.kind, cli::Parsed::Kind::UsageError) << row.why;
        // Compares the whole text, so a prefix or a trailing newline would fail. The escape byte
        // in the last row must come back as the four characters \x1B.
        EXPECT_EQ(parsed.text, row.why);
    }
}

// A bare TIME_T marks an operand that must be given, and brackets mark those that may be left out.
// Help asked for after a command has that command's usage line, and it wins over the missing
// operand that would otherwise be an error.
TEST(Parse, HelpShowsRequiredOperandsAsRequired) {
    const struct {
        Words arguments;
        const char *usage;
    } rows[] = {
        {{"gmtime", "--help"}, "Usage: convert-test gmtime [OPTIONS] TIME_T\n"},
        {{"localtime", "-h"}, "Usage: convert-test localtime [OPTIONS] TIME_T\n"},
        {{"mktime", "--help"}, "Usage: convert-test mktime [OPTIONS] [FIELDS...]\n"},
        {{"--help"}, "Usage: convert-test [OPTIONS] mktime [MONTH [DAY [YEAR [HOUR [MIN [SEC [ISDST]]]]]]]\n"},
    };
    for (const auto &row : rows) {
        const cli::Parsed parsed = cli::Parse(row.arguments);
        EXPECT_EQ(parsed.kind, cli::Parsed::Kind::Help);
        // Looks for the line anywhere in the help, so text around it may change freely.
        EXPECT_NE(parsed.text.find(row.usage), std::string::npos) << parsed.text;
    }
    const std::string help = cli::Parse({"gmtime", "--help"}).text;
    EXPECT_NE(help.find("TIME_T TEXT REQUIRED"), std::string::npos) << help;
}

}  // namespace
