// The run-time library's error classes: an error is an exception carrying one
// message, raised at the place that knows what went wrong and reported by the
// dispatcher that runs the handler.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace platform {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    // UTF-8 text, shown to the user as it stands.
    const std::string &Message() const noexcept { return message_; }
    const char *what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text or a calendar value that cannot be converted.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace platform
