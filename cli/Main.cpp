// convert-test: the window's three commands on the command line, for one
// record or for a batch of them, over the same core and the same library.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "DecimalSeparator.h"
#include "LineReader.h"
#include "Output.h"
#include "Request.h"
#include "Runner.h"

namespace {

constexpr int kSucceeded = 0;
constexpr int kFailed = 1;       // a field, a line or a library call failed
constexpr int kUsageError = 2;   // the command line itself, or a file that cannot be read

constexpr const char *kUsage =
    "Usage: convert-test [OPTIONS] mktime [MONTH [DAY [YEAR [HOUR [MIN [SEC [ISDST]]]]]]]\n"
    "       convert-test [OPTIONS] localtime TIME_T\n"
    "       convert-test [OPTIONS] gmtime TIME_T\n"
    "       convert-test [OPTIONS] - | --batch FILE\n";

class Formatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App *app, std::string name) const override {
        if (app->get_parent() != nullptr) return CLI::Formatter::make_usage(app, std::move(name));
        return kUsage;
    }
};

// The program's arguments as UTF-8, without its own name.
std::vector<std::string> Arguments(int argc, char **argv) {
    std::vector<std::string> arguments;
#if defined(_WIN32)
    // The narrow argv is in the ANSI code page, which cannot hold every text.
    (void)argc;
    (void)argv;
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int units = static_cast<int>(std::wcslen(wide[i]));
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], units, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<std::size_t>(std::max(bytes, 0)), '\0');
        if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, wide[i], units, text.data(), bytes, nullptr, nullptr);
        arguments.push_back(std::move(text));
    }
    LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
#endif
    return arguments;
}

// The zone the C run-time, and with it the library, converts in: as TZ does.
void UseZone(const std::string &zone) {
#if defined(_WIN32)
    _putenv_s("TZ", zone.c_str());
    _tzset();
#else
    setenv("TZ", zone.c_str(), 1);
    tzset();
#endif
}

// The user's decimal symbol, as the window reads it; "." unless it is one character.
void UseUsersDecimalSeparator() {
#if defined(_WIN32)
    wchar_t symbol[LOCALE_NAME_MAX_LENGTH];
    const int units = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol,
                                      static_cast<int>(sizeof symbol / sizeof symbol[0]));
    std::string narrow;
    if (units > 1) {  // 0 on failure; 1 is the terminating null alone
        const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, symbol, units - 1, nullptr, 0,
                                              nullptr, nullptr);
        if (bytes > 0) {
            narrow.resize(static_cast<std::size_t>(bytes));
            WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, symbol, units - 1, narrow.data(), bytes, nullptr,
                                nullptr);
        }
    }
    platform::SetDecimalSeparatorFromSymbol(narrow);
#else
    // The locale of LC_ALL, LC_NUMERIC or LANG; the C locale again after.
    const char *name = std::setlocale(LC_NUMERIC, "");
    platform::SetDecimalSeparatorFromSymbol(name != nullptr ? std::localeconv()->decimal_point : ".");
    std::setlocale(LC_NUMERIC, "C");
#endif
}

// A batch's bytes, read as they come (not a block's worth at a time, which
// would keep an interactive user waiting); what is written so far is handed
// on first, so that a line's answer is out before the next line is awaited.
struct Input {
    int descriptor;
    cli::Output *out;
    int error = 0;
};

std::size_t ReadInput(void *context, char *buffer, std::size_t size) {
    auto &input = *static_cast<Input *>(context);
    input.out->Flush();
    for (;;) {
#if defined(_WIN32)
        const int got = _read(input.descriptor, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
#else
        const ssize_t got = read(input.descriptor, buffer, size);
#endif
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno == EINTR) continue;
        input.error = errno;
        return 0;
    }
}

// why may hold the user's words (the parser's messages quote them).
int Usage(const std::string &why) {
    std::string shown;
    cli::AppendShown(shown, why);
    std::fprintf(stderr, "convert-test: %s\nRun with --help for more information.\n", shown.c_str());
    return kUsageError;
}

// A file named in UTF-8, opened for reading; -1 and errno on failure.
int OpenForReading(const std::string &name) {
#if defined(_WIN32)
    // The narrow _open reads the name in the ANSI code page.
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()),
                                          nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(units, 0)), L'\0');
    if (units <= 0 || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()),
                                          wide.data(), units) != units) {
        errno = ENOENT;
        return -1;
    }
    return _wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
#else
    return open(name.c_str(), O_RDONLY | O_CLOEXEC);
#endif
}

int Main(int argc, char **argv) {
#if defined(_WIN32)
    // Lines end in \n alone, as on other systems; \r\n is read as well.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    CLI::App app("Runs the three conversions of Convert Test's window (MkTime, LclTime, GmTime) with the time "
                 "library Quilvex, for one record or for a batch of them, with the window's field rules, "
                 "messages and date serial.",
                 "convert-test");
    app.formatter(std::make_shared<Formatter>());
    app.set_version_flag("--version", "convert-test " CONVERT_TEST_VERSION
                                      "\n" CONVERT_TEST_COPYRIGHT "\nMIT License");
    bool json = false, locale = false;
    std::string zone, batchFile;
    std::vector<std::string> input;
    app.add_flag("--json", json, "One JSON object a line, with named fields");
    app.add_flag("--locale", locale, "The date serial with the user's decimal separator, as the window shows it");
    app.add_option("--tz", zone, "Convert in this time zone, as TZ=ZONE does")->type_name("ZONE");
    app.add_option("--batch", batchFile, "Run the commands of FILE, one a line (- for standard input)")
        ->type_name("FILE");
    // "-": the commands of standard input (the usage lines show it).
    app.add_option("input", input)->group("");
    app.allow_extras();

    std::vector<std::string> mkFields;
    std::string timeText;
    CLI::App *mktime = app.add_subcommand("mktime", "Make a time value from a local calendar time (MkTime)");
    mktime->add_option("fields", mkFields, "MONTH DAY YEAR HOUR MIN SEC ISDST; one left out is the window's start-up "
                                           "text: 1 1 1980 12 25 0 -1");
    CLI::App *localtime = app.add_subcommand("localtime", "Break a time value into local calendar fields (LclTime)");
    CLI::App *gmtime = app.add_subcommand("gmtime", "Break a time value into UTC calendar fields (GmTime)");
    for (CLI::App *breaking : {localtime, gmtime}) breaking->add_option("TIME_T", timeText, "The time value");
    for (CLI::App *command : {mktime, localtime, gmtime}) command->fallthrough()->allow_extras();
    app.require_subcommand(0, 1);
    app.footer("Each field is a whole 32-bit number: leading spaces, a sign or $ for hexadecimal, digits to the end.\n"
               "A field text that begins with - and no digit goes after --.\n"
               "Exit status: 0 every command succeeded, 1 a field, a line or a library call failed, 2 a usage "
               "error.");

    std::vector<std::string> arguments = Arguments(argc, argv);
    std::reverse(arguments.begin(), arguments.end());  // CLI11 takes them from the back
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError &e) {
        if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
        return Usage(e.what());
    }

    // What the parser let through: words it took for options, and the
    // leftovers of a command.
    std::vector<std::string> extras = app.remaining();
    const std::vector<CLI::App *> chosen = app.get_subcommands();
    const CLI::App *command = chosen.empty() ? nullptr : chosen.front();
    bool fromInput = false;
    for (const std::string &word : input) {
        if (word == "-" && !fromInput) fromInput = true;
        else if (command == nullptr) extras.insert(extras.begin(), word);
        else extras.push_back(word);
    }
    if (command != nullptr && (fromInput || app.count("--batch") > 0))
        return Usage("either a command or a batch, not both");
    for (const std::string &word : extras) {
        std::string shown;
        cli::AppendShown(shown, word);
        if (word.size() > 1 && word[0] == '-')
            return Usage("unknown option '" + shown + "' (a field text that begins with - goes after --)");
        if (command == nullptr) return Usage("unknown command '" + shown + "' (mktime, localtime or gmtime)");
        return Usage("unexpected argument '" + shown + "': " + command->get_name() +
                     (command == mktime ? " takes at most 7 fields" : " takes one time value"));
    }
    const bool batch = fromInput || app.count("--batch") > 0;
    if (command == nullptr && !batch) return Usage("a command (mktime, localtime or gmtime), - or --batch FILE");
    if (command != nullptr && batch) return Usage("either a command or a batch, not both");
    if (fromInput && app.count("--batch") > 0) return Usage("either - or --batch FILE, not both");
    if ((command == localtime || command == gmtime) && command->count("TIME_T") == 0)
        return Usage(command->get_name() + " needs a time value (TIME_T)");

    if (app.count("--tz") > 0) UseZone(zone);
    if (locale) UseUsersDecimalSeparator();
    cli::Output out(stdout);
    cli::Runner runner(out, stderr, json ? cli::Format::Json : cli::Format::Human);
    bool succeeded = true;
    if (!batch) {
        std::vector<std::string_view> fields;
        if (command == mktime) fields.assign(mkFields.begin(), mkFields.end());
        else fields.push_back(timeText);
        std::string why;
        const std::optional<cli::Request> request =
            cli::MakeRequest(command->get_name(), fields.data(), fields.size(), why);
        if (!request) return Usage(why);
        succeeded = runner.Run(*request, 0);
    } else {
        const bool standardInput = fromInput || batchFile == "-";
        int descriptor = 0;
        if (!standardInput) {
            descriptor = OpenForReading(batchFile);
            if (descriptor < 0) {
                std::string shown;
                cli::AppendShown(shown, batchFile);
                std::fprintf(stderr, "convert-test: %s: %s\n", shown.c_str(), std::strerror(errno));
                return kUsageError;
            }
        }
        Input source{descriptor, &out};
        auto reader = std::make_unique<cli::LineReader>(&ReadInput, &source);
        succeeded = runner.RunBatch(*reader);
        if (source.error != 0) {
            out.Flush();
            std::string shown;
            cli::AppendShown(shown, standardInput ? std::string("standard input") : batchFile);
            std::fprintf(stderr, "convert-test: reading %s: %s\n", shown.c_str(), std::strerror(source.error));
            return kUsageError;
        }
    }
    if (!out.Flush()) {
        std::fprintf(stderr, "convert-test: writing the output: %s\n", std::strerror(errno));
        return kUsageError;
    }
    return succeeded ? kSucceeded : kFailed;
}

}  // namespace

int main(int argc, char **argv) {
    try {
        return Main(argc, argv);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "convert-test: %s\n", e.what());
        return kUsageError;
    }
}
