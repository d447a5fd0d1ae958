// The run-time library's error classes: an error is an exception carrying one
// message, raised at the place that knows what went wrong and reported by the
// dispatcher that runs the handler.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ReportText.h"  // the reports of these errors: ReportText

namespace platform {

// A run of bytes within a text: [offset, offset + length).
struct TextSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    // quoted marks the part of message that is the user's own text (a field's
    // text, say), which a report shows apart from the words around it.
    Exception(std::string message, TextSpan quoted) : message_(std::move(message)), quoted_(quoted) {}

    // UTF-8 text, shown to the user as it stands.
    const std::string &Message() const noexcept { return message_; }
    const char *what() const noexcept override { return message_.c_str(); }
    const std::optional<TextSpan> &Quoted() const noexcept { return quoted_; }

private:
    std::string message_;
    std::optional<TextSpan> quoted_;
};

// A text or a calendar value that cannot be converted.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace platform
