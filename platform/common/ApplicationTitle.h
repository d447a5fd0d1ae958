// The application's title, made once from the program file's name: the
// caption of every error report and the name the desktop groups it under.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The system's lower-casing of a UTF-8 text.
using LowerCaseFunction = std::function<std::string(std::string_view text)>;

// The file name cut at its first ".", with every character after the first
// lower-cased by lower; characters are taken whole (UTF-8, as Utf8.h reads
// it). "SAMPLE.V2.EXE" gives "Sample", "probe.exe" gives "probe".
std::string ApplicationTitle(std::string_view fileName, const LowerCaseFunction &lower);

// What follows the last of separators in path (all of it when there is
// none): a backend's way to its program file's name, with the folder
// separators of its system ("/"; on Windows "\\/").
std::string_view FileNameOf(std::string_view path, std::string_view separators);

}  // namespace platform
