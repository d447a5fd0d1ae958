// Runs commands as the window's buttons do, each on a record of its own, and
// writes one line for each: its answer on the output, or the reason it
// failed on the error stream (and, as JSON, on the output too).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "Format.h"
#include "LineReader.h"
#include "Request.h"

namespace cli {

class Runner {
public:
    // out is buffered as stdio buffers it; errors is unbuffered (stderr):
    // out is flushed before each error line, so that the two keep their
    // order on one terminal. The decimal separator is the process's as it
    // is now. numbered: every batch answer begins with its line number.
    Runner(std::FILE *out, std::FILE *errors, Style style, bool numbered);

    // Runs one command; line is its batch line's number, 0 for the command
    // line. True when it succeeded: every field read, the library's result
    // above zero and the serial made.
    bool Run(const Request &request, std::uint64_t line);

    // Runs every command of the reader's lines in turn, a byte order mark
    // before the first, blank lines and comments skipped, a bad line
    // reported and the next one run. True when every command succeeded.
    bool RunBatch(LineReader &reader);

    // what, for a line or the command line, on the error stream and, in
    // JSON, as a record on the output.
    void ReportError(std::uint64_t line, std::string_view what);

private:
    std::FILE *out_;
    std::FILE *errors_;
    Style style_;
    bool numbered_;
    std::string text_;  // room for an answer's line, kept from one to the next
};

}  // namespace cli
