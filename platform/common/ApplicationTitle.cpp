#include "ApplicationTitle.h"

#include "Utf8.h"

namespace platform {

// Separators and "." are ASCII, and no byte of a multi-byte UTF-8 character
// is ASCII, so searching bytes takes characters whole.

std::string ApplicationTitle(std::string_view fileName, const LowerCaseFunction &lower) {
    std::string_view name = fileName;
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    if (name.empty()) return {};
    const std::size_t first = FirstCharacterLength(name);
    return std::string(name.substr(0, first)) + lower(name.substr(first));
}

std::string_view FileNameOf(std::string_view path, std::string_view separators) {
    if (const std::size_t folder = path.find_last_of(separators); folder != std::string_view::npos)
        path.remove_prefix(folder + 1);
    return path;
}

}  // namespace platform
