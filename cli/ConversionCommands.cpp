/*
 * Declares the operands of mktime, localtime and gmtime to the CLI11 parser and runs conversions,
 * one from the command line or many from a batch. The three Subcommand values share RunOne, which
 * turns the operand texts into a Request and hands it to a Runner. RunBatch puts a LineReader
 * between the input and the Runner: the reader asks ReadInput for bytes, and ReadInput flushes the
 * Runner before it waits. A read error comes back through Input::error, since the reader itself
 * sees only an end of stream.
 */
#include "ConversionCommands.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "LineReader.h"
#include "Runner.h"
#include "System.h"

namespace cli {

namespace {

Style StyleOf(const Options &options) { return options.json ? Style::Json : Style::Words; }

void DeclareFields(CLI::App &parser, std::vector<std::string> &operands) {
    // The description is put together at run time from StartupText, so the help follows those
    // texts; a blank goes before each one but the first.
    parser.add_option("FIELDS", operands,
                      "MONTH DAY YEAR HOUR MIN SEC ISDST; one left out is the window's start-up text: " +
                          [] {
                              std::string texts;
                              for (std::size_t i = 0; i < FieldCount(Command::MkTime); ++i)
                                  (texts += i == 0 ? "" : " ") += StartupText(FieldAt(Command::MkTime, i));
                              return texts;
                          }())
        ->expected(0, static_cast<int>(kMaxFields));
}

void DeclareTimeValue(CLI::App &parser, std::vector<std::string> &operands) {
    parser.add_option("TIME_T", operands, "The time value")->expected(1)->required();
}

int RunOne(const Options &options) {
    // These views point into options.operands, which must outlive them.
    std::vector<std::string_view> fields(options.operands.begin(), options.operands.end());
    std::string why;
    const std::optional<Request> request =
        MakeRequest(options.command->name, fields.data(), fields.size(), why);
    // Made before the request is checked, because a refused request is reported through it too.
    Runner runner(stdout, stderr, StyleOf(options), options.lineNumbers);
    if (!request) {  // the parser has counted the operands already
        runner.ReportError(0, why);
        return kUsageError;
    }
    return runner.Run(*request, 0) ? kSucceeded : kFailed;
}

// A batch's bytes, read as they come (not a block's worth at a time, which
// would keep an interactive user waiting); what is written so far is handed
// on first, so that a line's answer is out before the next line is awaited.
struct Input {
    int descriptor;
    Runner &runner;
    int error = 0;
};

std::size_t ReadInput(void *context, char *buffer, std::size_t size) {
    auto &input = *static_cast<Input *>(context);
    input.runner.Flush();
    const long long got = system::ReadSome(input.descriptor, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    // Kept at once, before another call can change errno. The 0 returned next looks like an end of
    // stream to LineReader, so only this field tells a failure from a real end.
    input.error = errno;
    return 0;
}

}  // namespace

const Subcommand kMkTimeCommand{"mktime",
                                "Make a time value from a local calendar time (MkTime)",
                                "[MONTH [DAY [YEAR [HOUR [MIN [SEC [ISDST]]]]]]]",
                                DeclareFields,
                                "takes at most 7 fields (MONTH DAY YEAR HOUR MIN SEC ISDST)",
                                "",
                                RunOne};
const Subcommand kLocalTimeCommand{"localtime",
                                   "Break a time value into local calendar fields (LclTime)",
                                   "TIME_T",
                                   DeclareTimeValue,
                                   "takes one time value (TIME_T)",
                                   "needs a time value (TIME_T)",
                                   RunOne};
const Subcommand kGmTimeCommand{"gmtime",
                                "Break a time value into UTC calendar fields (GmTime)",
                                "TIME_T",
                                DeclareTimeValue,
                                "takes one time value (TIME_T)",
                                "needs a time value (TIME_T)",
                                RunOne};

int RunBatch(const Options &options) {
    const bool standardInput = options.batch == "-";
    // Descriptor 0 is standard input.
    int descriptor = 0;
    if (!standardInput) {
        descriptor = system::OpenForReading(options.batch);
        if (descriptor < 0) {
            const std::string what = Shown(options.batch) + ": " + std::strerror(errno);
            std::fprintf(stderr, "convert-test: %s\n", what.c_str());
            return kUsageError;
        }
    }
    Runner runner(stdout, stderr, StyleOf(options), options.lineNumbers);
    // Holds a reference to runner, so it must come after it and not outlive it.
    Input source{descriptor, runner};
    // On the heap because a LineReader contains its whole 64 KiB buffer.
    const auto reader = std::make_unique<LineReader>(&ReadInput, &source);
    const bool succeeded = runner.RunBatch(*reader);
    // Looked at only after the batch has run: lines read before the failure are still answered,
    // and the error then outranks the batch's own result. The flush puts those answers out ahead
    // of the message.
    if (source.error != 0) {
        runner.Flush();
        const std::string what =
            "reading " + (standardInput ? std::string("standard input") : Shown(options.batch)) + ": " +
            std::strerror(source.error);
        std::fprintf(stderr, "convert-test: %s\n", what.c_str());
        return kUsageError;
    }
    return succeeded ? kSucceeded : kFailed;
}

}  // namespace cli
