// Runs commands as the window's buttons do, each on a record of its own, and
// writes one line for each: its answer on the output, or the reason it
// failed on the error stream (and, as JSON, on the output too).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "Format.h"
#include "LineReader.h"
#include "Request.h"

namespace cli {

class Runner {
public:
    // The answers are gathered in a block of the runner's own and handed to
    // out a block at a time (Flush); errors is unbuffered (stderr): the
    // answers so far go out before each error line, so that the two keep
    // their order on one terminal. The decimal separator is the process's as
    // it is now. numbered: every batch answer begins with its line number.
    Runner(std::FILE *out, std::FILE *errors, Style style, bool numbered);
    // What is gathered still goes to out.
    ~Runner();
    Runner(const Runner &) = delete;
    Runner &operator=(const Runner &) = delete;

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

    // Hands the answers gathered so far to out and flushes it: before a
    // batch waits for its next line, so that an answer never waits with it.
    void Flush();

private:
    // The answers gathered before they are handed on: out gets them in
    // writes of about this size, whatever its own buffer's. The first block
    // holds two answers, so that one command alone touches no more memory;
    // the second answer brings the whole block.
    static constexpr std::size_t kBlock = 64 * 1024;
    static constexpr std::size_t kFirstBlock = 2 * kAnswerRoom;

    void HandOn();

    std::FILE *out_;
    std::FILE *errors_;
    Style style_;
    bool numbered_;
    std::unique_ptr<char[]> text_;  // the answers gathered, and room for one more
    std::size_t size_;              // of text_
    std::size_t used_ = 0;          // [0, size_ - kAnswerRoom]
};

}  // namespace cli
