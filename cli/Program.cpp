#include "Program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "ConversionCommands.h"
#include "DecimalSeparator.h"
#include "Format.h"
#include "Parse.h"
#include "Subcommand.h"
#include "System.h"
#include "ZoneText.h"

namespace cli {

namespace {

// why may hold the user's words: it is shown as any text from outside is.
int Usage(const std::string &why) {
    std::string text;
    AppendErrorLine(text, 0, why);
    text += "Run with --help for more information.\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    return kUsageError;
}

int ZoneRefused(const std::string &zone) {
    std::string why = "--tz: ";
    if (zone.size() > kMaxZoneText) {
        why += "a value of ";
        why += std::to_string(zone.size());
        why += " bytes";
    } else {
        why += '\'';
        AppendShown(why, zone);
        why += '\'';
    }
    why += " is no time zone (a name of the zone data, such as America/New_York, or a TZ rule, such as EST5EDT)";
    std::string text;
    AppendErrorLine(text, 0, why);
    std::fwrite(text.data(), 1, text.size(), stderr);
    return kUsageError;
}

// Whatever was written, handed to the system: a failure is reported, and
// the program fails with it.
int Finish(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const std::string text = std::string("convert-test: writing the output: ") + std::strerror(errno) + "\n";
        std::fwrite(text.data(), 1, text.size(), stderr);
        return kUsageError;
    }
    return status;
}

}  // namespace

int RunProgram(const std::vector<std::string> &arguments) {
    const Parsed parsed = Parse(arguments);
    switch (parsed.kind) {
    case Parsed::Kind::UsageError: return Usage(parsed.text);
    case Parsed::Kind::Help:
    case Parsed::Kind::Version:
        std::fwrite(parsed.text.data(), 1, parsed.text.size(), stdout);
        return Finish(kSucceeded);
    case Parsed::Kind::Run: break;
    }
    const Options &options = parsed.options;
    if (options.zone && !system::UseZone(*options.zone)) return ZoneRefused(*options.zone);
    if (options.locale) platform::SetDecimalSeparatorFromSymbol(system::UserDecimalSymbol());
    // A batch's answers go out in large writes; each is still out before the
    // next line is awaited (ConversionCommands.cpp).
    static char buffer[64 * 1024];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const int status = options.command != nullptr ? options.command->run(options) : RunBatch(options);
    return Finish(status);
}

}  // namespace cli
