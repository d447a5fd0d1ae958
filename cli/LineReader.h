// The lines of a byte stream, read in blocks of a fixed size: the memory used
// is the same whatever the stream's size or the length of its lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cli {

class LineReader {
public:
    // The longest line kept, in bytes, without its line end. A longer line is
    // reported as too long and skipped to its end, never held whole.
    static constexpr std::size_t kMaxLine = 4096;

    // Fills buffer with up to size bytes and returns how many; 0 only at the
    // end of the stream (or on an error, which the source keeps to itself).
    using Source = std::size_t (*)(void *context, char *buffer, std::size_t size);

    LineReader(Source source, void *context) : source_(source), context_(context) {}

    struct Line {
        std::string_view text;   // without "\n" or "\r\n"; valid until the next call
        std::uint64_t number;    // from 1
        bool tooLong;            // longer than kMaxLine: text is empty
    };

    // The next line, or false at the end of the stream. A last line without a
    // line end counts; an empty stream has no line.
    bool Next(Line &line);

private:
    bool Emit(std::string_view text, bool tooLong, Line &line);

    static constexpr std::size_t kBlock = 64 * 1024;
    static_assert(kBlock > kMaxLine + 2, "a whole line and its line end fit in the buffer");

    Source source_;
    void *context_;
    std::array<char, kBlock> buffer_;
    std::size_t begin_ = 0;       // [0, end_]: the first byte not yet handed out
    std::size_t end_ = 0;         // [0, kBlock]: the end of what was read
    bool atEnd_ = false;          // the source has said it has no more
    bool discarding_ = false;     // within a line already known to be too long
    std::uint64_t number_ = 0;
};

}  // namespace cli
