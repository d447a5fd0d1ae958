#include "DecimalSymbol.h"

#include "WindowsApi.h"

#include <iterator>
#include <string_view>

#include "DecimalSeparator.h"
#include "Utf16Text.h"

namespace platform::win32 {

std::string UserDecimalSymbol() {
    wchar_t symbol[LOCALE_NAME_MAX_LENGTH];  // Windows allows the symbol 3 characters and the null
    const int units = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol,
                                      static_cast<int>(std::size(symbol)));
    if (units <= 1) return {};  // 0 on failure; 1 is the terminating null alone
    // A symbol that is not valid UTF-16 (a lone surrogate) is none.
    return NarrowIfValid(std::wstring_view(symbol, static_cast<std::size_t>(units - 1))).value_or(std::string());
}

void ReadUserDecimalSeparator() { SetDecimalSeparatorFromSymbol(UserDecimalSymbol()); }

}  // namespace platform::win32
