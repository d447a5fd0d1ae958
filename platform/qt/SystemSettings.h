// What the Qt backend takes from the operating system: the screen's pixels
// per inch, the user's decimal symbol and the request to start in a window state.
#pragma once

#include <string_view>

#include "Backend.h"

namespace platform::qt {

// The screen's logical pixels per inch, as Qt reports them for the primary
// screen (kDefaultPixelsPerInch when there is none).
int ScreenPixelsPerInch();

// Sets the run-time library's decimal separator from Qt's system locale
// (LC_ALL, LC_NUMERIC or LANG): its decimal point when that is one character,
// else ".".
void ReadDecimalSeparator();

// Linux passes no show request to a program, so the backend reads it from
// this environment variable, in the words of ShowRequestFromSetting; unset
// means normal.
inline constexpr char kShowRequestVariable[] = "CONVERT_TEST_SHOW";

// The request for this run, from kShowRequestVariable.
TShowRequest StartupShowRequest();

}  // namespace platform::qt
