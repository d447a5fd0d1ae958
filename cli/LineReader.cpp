/*
 * Cuts a byte stream into numbered lines: Next searches the unread part of the buffer for a
 * newline, refills it from the source when there is none, and lets Emit trim and count the line.
 */
#include "LineReader.h"

#include <cstring>

namespace cli {

bool LineReader::Next(Line &line) {
    for (;;) {
        const char *start = buffer_.data() + begin_;
        const std::size_t pending = end_ - begin_;
        if (const void *newline = pending == 0 ? nullptr : std::memchr(start, '\n', pending)) {
            const auto length = static_cast<std::size_t>(static_cast<const char *>(newline) - start);
            begin_ += length + 1;
            return Emit({start, length}, discarding_, line);
        }
        // A discarded line counts even with nothing pending, so its tooLong report is not lost.
        if (atEnd_) {
            if (pending == 0 && !discarding_) return false;
            begin_ = end_;
            return Emit({start, pending}, discarding_, line);
        }
        // 4097 bytes may still be a 4096-byte line and its "\r"; 4098 cannot.
        if (pending > kMaxLine + 1) {
            // Too long even if it ends in "\r": what was read of it goes.
            discarding_ = true;
            begin_ = end_ = 0;
        } else if (begin_ != 0) {
            std::memmove(buffer_.data(), start, pending);
            begin_ = 0;
            end_ = pending;
        }
        // At most 4097 bytes are pending here, so the size asked for is never 0, which would pass
        // for the end.
        const std::size_t got = source_(context_, buffer_.data() + end_, buffer_.size() - end_);
        if (got == 0) atEnd_ = true;
        end_ += got;
    }
}

bool LineReader::Emit(std::string_view text, bool tooLong, Line &line) {
    discarding_ = false;
    ++number_;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (tooLong || text.size() > kMaxLine) {
        line = {{}, number_, true};
    } else {
        line = {text, number_, false};
    }
    return true;
}

}  // namespace cli
