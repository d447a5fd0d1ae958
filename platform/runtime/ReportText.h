// The full-stop rule of an error report, for every front end: the window's
// report box and convert-test's error lines alike.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// message as an error report shows it: "." appended when its last byte is
// above "." (every byte of a multi-byte UTF-8 character is); an empty
// message stays empty.
inline std::string ReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace platform
