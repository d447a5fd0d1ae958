#include "ApplicationTitle.h"

#include "Utf8.h"

namespace platform {

std::string ApplicationTitle(std::string_view executablePath, std::string_view separators,
                             const LowerCaseFunction &lower) {
    // Separators and "." are ASCII, and no byte of a multi-byte UTF-8
    // character is ASCII, so searching bytes takes characters whole.
    std::string_view name = executablePath;
    if (const std::size_t folder = name.find_last_of(separators); folder != std::string_view::npos)
        name.remove_prefix(folder + 1);
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    if (name.empty()) return {};
    const std::size_t first = FirstCharacterLength(name);
    return std::string(name.substr(0, first)) + lower(name.substr(first));
}

}  // namespace platform
