#include "ApplicationTitle.h"

#include <algorithm>

namespace platform {
namespace {

// The byte length of the UTF-8 character that starts with lead.
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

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
    const std::size_t first =
        std::min(name.size(), CharacterLength(static_cast<unsigned char>(name.front())));
    return std::string(name.substr(0, first)) + lower(name.substr(first));
}

}  // namespace platform
