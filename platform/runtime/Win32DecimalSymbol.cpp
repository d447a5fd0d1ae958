#include "Win32DecimalSymbol.h"

#include <windows.h>

#include <iterator>

#include "DecimalSeparator.h"

namespace platform {

std::string UserDecimalSymbol() {
    wchar_t symbol[LOCALE_NAME_MAX_LENGTH];  // Windows allows the symbol 3 characters and the null
    const int units = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol,
                                      static_cast<int>(std::size(symbol)));
    if (units <= 1) return {};  // 0 on failure; 1 is the terminating null alone
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, symbol, units - 1, nullptr, 0, nullptr,
                                          nullptr);
    if (bytes <= 0) return {};  // not valid UTF-16, such as a lone surrogate
    std::string text(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, symbol, units - 1, text.data(), bytes, nullptr,
                            nullptr) != bytes)
        return {};
    return text;
}

void ReadUserDecimalSeparator() { SetDecimalSeparatorFromSymbol(UserDecimalSymbol()); }

}  // namespace platform
