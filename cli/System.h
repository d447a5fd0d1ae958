// What convert-test takes from the system it runs on, one file a system
// (posix/System.cpp, win32/System.cpp): its arguments, the time zone, the
// user's decimal symbol, the files it reads and whether its standard error is
// a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli::system {

// The standard streams as the program writes them: bytes as they are, lines
// ending in "\n" alone.
void PrepareStreams();

// The program's arguments as UTF-8, without its own name.
std::vector<std::string> Arguments(int argc, char **argv);

// Makes zone the one the C run-time, and with it the library, converts in,
// when it is a zone this system can read (the manual page says which); false,
// and the zone unchanged, when it is not.
bool UseZone(std::string_view zone);

// The decimal symbol of the user's settings as UTF-8, as the window reads it;
// empty when there is none to read.
std::string UserDecimalSymbol();

// A file named in UTF-8, opened for reading; -1 and errno on failure.
int OpenForReading(const std::string &name);

// Up to size bytes of the file into buffer, waiting for the first; 0 at its
// end, -1 and errno on an error.
long long ReadSome(int descriptor, char *buffer, std::size_t size);

// Whether standard error is a terminal, where a line that redraws itself is
// read and not kept.
bool StandardErrorIsATerminal();

}  // namespace cli::system
