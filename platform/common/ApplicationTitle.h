// The application's title, made once from the program file's name: the
// caption of every error report and the name the desktop groups it under.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The system's lower-casing of a UTF-8 text.
using LowerCaseFunction = std::function<std::string(std::string_view text)>;

// The file name without its folder (what follows the last of separators), cut
// at its first ".", with every character after the first lower-cased by
// lower; characters are taken whole (UTF-8, as Utf8.h reads it).
// "/opt/SAMPLE.V2.EXE" gives "Sample", "probe.exe" gives "probe".
std::string ApplicationTitle(std::string_view executablePath, std::string_view separators,
                             const LowerCaseFunction &lower);

// The folder separators of the system the program runs on.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "\\/";
#else
inline constexpr std::string_view kPathSeparators = "/";
#endif

}  // namespace platform
