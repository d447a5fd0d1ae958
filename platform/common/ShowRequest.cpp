/*
 * Matches a setting's word to a window state by exact, case-sensitive comparison, falling back to
 * Normal.
 */
#include "ShowRequest.h"

namespace platform {

TShowRequest ShowRequestFromSetting(std::string_view setting) {
    if (setting == "maximized" || setting == "maximised") return TShowRequest::Maximized;
    if (setting == "minimized" || setting == "minimised") return TShowRequest::Minimized;
    return TShowRequest::Normal;
}

}  // namespace platform
