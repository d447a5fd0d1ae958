// Runs commands as the window's buttons do, each on a record of its own, and
// writes one line for each: its result on the output, or the reason it
// failed on the error stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "LineReader.h"
#include "Output.h"
#include "Request.h"

namespace cli {

enum class Format { Human, Json };

class Runner {
public:
    // errors is unbuffered (stderr): the output is flushed before each error
    // line, so that the two keep their order on one terminal.
    // The decimal separator is the process's as it is now.
    Runner(Output &out, std::FILE *errors, Format format);

    // Runs one command; line is its batch line's number, 0 for the command
    // line. True when it succeeded: every field read, the library's result
    // above zero and the serial made.
    bool Run(const Request &request, std::uint64_t line);

    // Runs every command of the reader's lines in turn, blank lines and
    // comments skipped, a bad line reported and the next one run. True when
    // every command succeeded.
    bool RunBatch(LineReader &reader);

    // "convert-test: line N: what." on the error stream (without "line N: "
    // for line 0), what shown as AppendShown shows it.
    void ReportError(std::uint64_t line, std::string_view what);

private:
    Output &out_;
    std::FILE *errors_;
    Format format_;
    bool plainSeparator_;  // the serial's separator needs no escape on a line
};

}  // namespace cli
