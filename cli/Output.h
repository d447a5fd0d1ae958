// What the program writes: its result lines into a buffer of a fixed size
// that is handed to the stream as it fills, and the rules by which a text
// from the user is shown.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace cli {

class Output {
public:
    explicit Output(std::FILE *stream) : stream_(stream) {}
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;
    ~Output() { Flush(); }

    void Append(std::string_view text) {
        if (text.size() <= buffer_.size() - used_) {
            std::memcpy(buffer_.data() + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            AppendInParts(text);
        }
    }
    void Append(char c) {
        if (used_ == buffer_.size()) Flush();
        buffer_[used_++] = c;
    }
    void AppendInt(std::int64_t value);

    // Hands what is buffered to the stream and flushes it; false once any
    // write has failed.
    bool Flush();
    bool Failed() const { return failed_; }

private:
    void AppendInParts(std::string_view text);

    static constexpr std::size_t kSize = 64 * 1024;
    std::FILE *stream_;
    std::array<char, kSize> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

// text as it can be shown on one line of a terminal: printable ASCII and
// well-formed UTF-8 characters as they are; each byte of a control character
// (C0, DEL, C1) and every byte of no well-formed character as \xNN.
void AppendShown(std::string &out, std::string_view text);

}  // namespace cli
