#include "System.h"

#include "WindowsApi.h"
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <ctime>
#include <optional>

#include "DecimalSymbol.h"
#include "Utf16Text.h"
#include "ZoneText.h"

namespace cli::system {

void PrepareStreams() {
    // Lines end in \n alone, as on other systems; \r\n is read as well.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
}

std::vector<std::string> Arguments(int, char **) {
    // The narrow argv is in the ANSI code page, which cannot hold every text.
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(platform::win32::Narrow(wide[i]));
    LocalFree(wide);
    return arguments;
}

bool UseZone(std::string_view zone) {
    // The C run-time reads TZ in its own form only, and no zone data.
    if (!IsRunTimeZoneRule(zone)) return false;
    _putenv_s("TZ", std::string(zone).c_str());
    _tzset();
    return true;
}

std::string UserDecimalSymbol() { return platform::win32::UserDecimalSymbol(); }

int OpenForReading(const std::string &name) {
    // The narrow _open reads the name in the ANSI code page.
    const std::optional<std::wstring> wide = platform::win32::WidenIfValid(name);
    if (!wide || name.empty()) {
        errno = ENOENT;
        return -1;
    }
    return _wopen(wide->c_str(), _O_RDONLY | _O_BINARY);
}

long long ReadSome(int descriptor, char *buffer, std::size_t size) {
    for (;;) {
        const int got = _read(descriptor, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
        if (got >= 0 || errno != EINTR) return got;
    }
}

bool StandardErrorIsATerminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace cli::system
