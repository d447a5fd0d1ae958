#include "Parse.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>

#include "Format.h"
#include "Subcommand.h"

namespace cli {

namespace {

// A usage line for each subcommand, then the batch's.
std::string Usage() {
    std::string usage;
    for (const Subcommand *command : Subcommands()) {
        usage += usage.empty() ? "Usage: " : "       ";
        usage += "convert-test [OPTIONS] ";
        usage += command->name;
        usage += ' ';
        usage += command->operands;
        usage += '\n';
    }
    return usage + "       convert-test [OPTIONS] - | --batch FILE\n";
}

// The help: the usage lines above, a command's usage under the program's
// name, and of each option its value and whether it is required (the
// options it excludes are said in the usage lines).
class Formatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App *app, std::string name) const override {
        if (app->get_parent() != nullptr) return CLI::Formatter::make_usage(app, "convert-test " + name);
        return Usage();
    }
    std::string make_option_usage(const CLI::Option *option) const override {
        std::string name = option->get_name();
        if (option->get_items_expected_max() > 1) name += "...";
        return option->get_required() ? name : "[" + name + "]";
    }
    std::string make_option_opts(const CLI::Option *option) const override {
        std::string text;
        if (!option->get_type_name().empty()) text += " " + get_label(option->get_type_name());
        if (option->get_required()) text += " " + get_label("REQUIRED");
        return text;
    }
};

// The options that take a value, with what the value is, and the flags.
struct ValueOption {
    std::string_view name;
    std::string_view value;  // "a zone (--tz ZONE)"
};
constexpr ValueOption kValueOptions[] = {{"--tz", "a zone (--tz ZONE)"}, {"--batch", "a file (--batch FILE)"}};
constexpr std::string_view kFlags[] = {"--json", "--locale", "--line-numbers", "--help", "--version"};

// The words before "--", where options are.
std::vector<std::string_view> OptionWords(const std::vector<std::string> &arguments) {
    std::vector<std::string_view> words;
    for (const std::string &word : arguments) {
        if (word == "--") break;
        words.emplace_back(word);
    }
    return words;
}

bool Names(std::string_view word, std::string_view option) {
    return word == option || (word.starts_with(option) && word.size() > option.size() && word[option.size()] == '=');
}

// An option given wrongly, found in the words themselves: a flag with a
// value, an option twice, or an option without its value.
std::string OptionMisused(const std::vector<std::string> &arguments) {
    const std::vector<std::string_view> words = OptionWords(arguments);
    for (const std::string_view word : words)
        for (const std::string_view flag : kFlags)
            if (word.starts_with(flag) && word.size() > flag.size() && word[flag.size()] == '=')
                return std::string(flag) + " takes no value";
    for (const ValueOption &option : kValueOptions) {
        const auto given = std::count_if(words.begin(), words.end(),
                                         [&](std::string_view word) { return Names(word, option.name); });
        if (given > 1) return std::string(option.name) + " is given more than once";
    }
    for (const ValueOption &option : kValueOptions)
        for (std::size_t i = 0; i < words.size(); ++i)
            if (words[i] == option.name && (i + 1 == words.size() || words[i + 1].starts_with("-")))
                return std::string(option.name) + " needs " + std::string(option.value);
    return "the options cannot be read (run with --help to see them)";
}

std::string Quoted(std::string_view word) { return "'" + Shown(word) + "'"; }

// A word the parser took for no command, option or field.
std::string Unexpected(std::string_view word, const Subcommand *command) {
    if (word.size() > 1 && word[0] == '-')
        return "unknown option " + Quoted(word) + " (a field text that begins with - goes after --)";
    if (command == nullptr) {
        for (const Subcommand *known : Subcommands())
            if (known->name == word) return Quoted(word) + " after -- is a field: the command goes before --";
        return "unknown command " + Quoted(word) + " (" + SubcommandNames() + ")";
    }
    return "unexpected argument " + Quoted(word) + ": " + std::string(command->name) + " " +
           std::string(command->tooMany);
}

// The program's sentence for a command line the parser refused, from what
// it took: a word it could not place (the first, which the user meant as a
// command when no command was taken), a field too many, a required one
// missing, or an option given wrongly.
std::string Refusal(const CLI::App &app, const std::vector<std::string> &arguments, const Subcommand *command,
                    const std::string *input) {
    if (command == nullptr && input != nullptr && *input != "-") return Unexpected(*input, nullptr);
    std::vector<std::string> left = app.remaining(true);
    // An option the parser did not know, wherever it stands.
    for (const std::string &word : left)
        if (word.size() > 1 && word[0] == '-') return Unexpected(word, command);
    if (command != nullptr) {
        const CLI::App *parser = app.get_subcommand(std::string(command->name));
        for (const CLI::Option *operand : parser->get_options([](const CLI::Option *o) { return o->get_positional(); })) {
            const std::vector<std::string> &given = operand->results();
            const auto most = static_cast<std::size_t>(operand->get_items_expected_max());
            if (given.size() > most) return Unexpected(given[most], command);
            if (operand->get_required() && given.empty()) return std::string(command->name) + " " + std::string(command->missing);
        }
    }
    if (!left.empty()) return Unexpected(left.front(), command);
    if (app.get_option("--batch")->count() > 0 || (input != nullptr && *input == "-")) {
        if (command != nullptr) return "either a command or a batch, not both";
        if (app.get_option("--batch")->count() > 0 && input != nullptr) return "either - or --batch FILE, not both";
    }
    return OptionMisused(arguments);
}

}  // namespace

Parsed Parse(const std::vector<std::string> &arguments) {
    CLI::App app("Runs the three conversions of Convert Test's window (MkTime, LclTime, GmTime) with the time "
                 "library Quilvex, for one record or for a batch of them, with the window's field rules, "
                 "messages and date serial.",
                 "convert-test");
    app.formatter(std::make_shared<Formatter>());
    app.set_version_flag("--version", "convert-test " CONVERT_TEST_VERSION "\n" CONVERT_TEST_COPYRIGHT
                                      "\nMIT License");
    Parsed parsed;
    Options &options = parsed.options;
    std::string zone, input;
    app.add_flag("--json", options.json, "One JSON object a line, with named fields; a failed command's too");
    app.add_flag("--locale", options.locale,
                 "The date serial with the user's decimal separator, as the window shows it");
    app.add_flag("--line-numbers", options.lineNumbers, "Each answer of a batch begins with its line's number");
    CLI::Option *tz = app.add_option("--tz", zone, "Convert in this time zone: a name of the zone data or a TZ rule")
                          ->type_name("ZONE");
    CLI::Option *batch =
        app.add_option("--batch", options.batch, "Run the commands of FILE, one a line (- for standard input)")
            ->type_name("FILE");
    // "-": the commands of standard input (the usage lines show it).
    CLI::Option *dash = app.add_option("input", input)->group("");
    batch->excludes(dash);

    // A subcommand's parser is built only where its name is among the words
    // (the parser cannot take it otherwise), or for the help, which lists
    // them all: one conversion's start builds one parser, not all of them.
    const bool help = std::any_of(arguments.begin(), arguments.end(), [](const std::string &word) {
        return word.starts_with("-h") || word.starts_with("--h");
    });
    std::vector<std::pair<CLI::App *, const Subcommand *>> commands;
    for (const Subcommand *command : Subcommands()) {
        if (!help && std::find(arguments.begin(), arguments.end(), command->name) == arguments.end()) continue;
        CLI::App *parser = app.add_subcommand(std::string(command->name), std::string(command->summary));
        command->declare(*parser, options.operands);
        parser->fallthrough();
        parser->excludes(batch);
        parser->excludes(dash);
        commands.emplace_back(parser, command);
    }
    app.require_subcommand(0, 1);
    app.footer("Each field is a whole 32-bit number: leading spaces, then digits, a sign and digits, or $ and "
               "hexadecimal digits for a value up to $FFFFFFFF; nothing after the digits.\n"
               "A field text that begins with - and no digit goes after --.\n"
               "Exit status: 0 every command succeeded, 1 a field, a line or a library call failed, 2 a usage "
               "error or a file that cannot be read or written.");

    const auto chosen = [&]() -> const Subcommand * {
        for (const auto &[parser, command] : commands)
            if (parser->parsed()) return command;
        return nullptr;
    };
    const auto refuse = [&](std::string why) {
        parsed.kind = Parsed::Kind::UsageError;
        parsed.text = std::move(why);
        return parsed;
    };

    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // CLI11 takes them from the back
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp &) {
        parsed.kind = Parsed::Kind::Help;
        const Subcommand *command = chosen();
        parsed.text = command == nullptr ? app.help() : app.get_subcommand(std::string(command->name))->help();
        return parsed;
    } catch (const CLI::CallForVersion &) {
        parsed.kind = Parsed::Kind::Version;
        parsed.text = app.version() + "\n";
        return parsed;
    } catch (const CLI::ParseError &) {
        // The word given for "-", as given (it is stored only once the parse is through).
        const std::vector<std::string> &given = dash->results();
        return refuse(Refusal(app, arguments, chosen(), given.empty() ? nullptr : &given.front()));
    }

    options.command = chosen();
    if (options.command == nullptr) {
        if (dash->count() > 0 && input != "-") return refuse(Unexpected(input, nullptr));
        if (dash->count() == 0 && batch->count() == 0)
            return refuse("a command (" + SubcommandNames() + "), - or --batch FILE");
        if (dash->count() > 0) options.batch = "-";
        if (options.batch.empty()) return refuse("--batch needs " + std::string(kValueOptions[1].value));
    }
    if (tz->count() > 0) options.zone = zone;
    return parsed;
}

}  // namespace cli
