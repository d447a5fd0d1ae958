// The decimal separator from the user's regional settings.
#pragma once

#include <string>

namespace platform::win32 {

// The decimal symbol of the user's default locale (LOCALE_SDECIMAL, with the
// user's own override) as UTF-8; empty when it cannot be read or is not
// valid UTF-16.
std::string UserDecimalSymbol();

// Sets the process-wide decimal separator from UserDecimalSymbol() by the
// one-character rule of SetDecimalSeparatorFromSymbol. Called at start-up
// and again when Windows announces changed regional settings.
void ReadUserDecimalSeparator();

}  // namespace platform::win32
