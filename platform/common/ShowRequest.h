// The window state a program is asked to start in, and the words that ask
// for it where the system passes a setting of text (an environment variable,
// the page's address) rather than a state of its own.
#pragma once

#include <string_view>

namespace platform {

enum class TShowRequest { Normal, Maximized, Minimized };

// "maximized" or "minimized", also spelt "maximised" and "minimised", ask for
// that state; "normal", the empty setting and any other word mean normal.
TShowRequest ShowRequestFromSetting(std::string_view setting);

}  // namespace platform
