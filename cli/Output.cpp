/*
 * Bytes gather in a fixed buffer and reach the stream when it fills or is flushed; escaping works
 * apart from this, on a caller's string. After a failed write, later bytes are still accepted but
 * dropped, so callers must ask Flush or Failed.
 */
#include "Output.h"

#include <charconv>
#include <cstring>

#include "Utf8.h"

namespace cli {

void Output::AppendInParts(std::string_view text) {
    while (!text.empty()) {
        // Flush empties the buffer even on failure, so n is at least 1 and the loop ends.
        if (used_ == buffer_.size()) Flush();
        const std::size_t n = std::min(text.size(), buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

void Output::AppendInt(std::int64_t value) {
    char digits[24];  // "-9223372036854775808"
    // At most 20 characters are written, so to_chars cannot run out of room.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

bool Output::Flush() {
    if (used_ != 0 && !failed_ && std::fwrite(buffer_.data(), 1, used_, stream_) != used_) failed_ = true;
    used_ = 0;
    if (!failed_ && std::fflush(stream_) != 0) failed_ = true;
    return !failed_;
}

void AppendShown(std::string &out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        std::size_t length = 1;
        bool shown = false;
        if (byte >= 0x20 && byte < 0x7f) {
            shown = true;
        } else if (byte >= 0x80) {
            length = platform::WellFormedCharacterLength(text);
            // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
            shown = length > 1 && !(byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0);
            // A malformed byte is taken alone, so the scan advances and resumes at the next byte.
            if (length == 0) length = 1;
        }
        if (shown) {
            out.append(text.data(), length);
        } else {
            // C2 85 becomes \xC2\x85.
            for (std::size_t k = 0; k < length; ++k) {
                const auto b = static_cast<unsigned char>(text[k]);
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
        }
        text.remove_prefix(length);
    }
}

}  // namespace cli
