#include "System.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <ctime>

#include "ZoneText.h"

namespace cli::system {

namespace {

// The zone data's folder, as the C library finds it.
std::string ZoneDataFolder() {
    const char *folder = std::getenv("TZDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo";
}

// A file of the zone data begins with the magic "TZif".
bool IsZoneDataFile(std::string_view name) {
    const std::string path = ZoneDataFolder() + "/" + std::string(name);
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return false;
    char magic[4] = {};
    const ssize_t got = read(descriptor, magic, sizeof magic);
    close(descriptor);
    return got == 4 && std::string_view(magic, 4) == "TZif";
}

}  // namespace

void PrepareStreams() {}

std::vector<std::string> Arguments(int argc, char **argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

bool UseZone(std::string_view zone) {
    // ":name" names a file of the zone data as the name alone does.
    const std::string_view name = !zone.empty() && zone.front() == ':' ? zone.substr(1) : zone;
    if (!IsPosixZoneRule(zone) && !(IsZoneDataName(name) && IsZoneDataFile(name))) return false;
    setenv("TZ", std::string(zone).c_str(), 1);
    tzset();
    return true;
}

std::string UserDecimalSymbol() {
    // The locale of LC_ALL, LC_NUMERIC or LANG; the C locale again after.
    const char *name = std::setlocale(LC_NUMERIC, "");
    std::string symbol = name != nullptr ? std::localeconv()->decimal_point : "";
    std::setlocale(LC_NUMERIC, "C");
    return symbol;
}

int OpenForReading(const std::string &name) { return open(name.c_str(), O_RDONLY | O_CLOEXEC); }

long long ReadSome(int descriptor, char *buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = read(descriptor, buffer, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

bool StandardErrorIsATerminal() { return isatty(STDERR_FILENO) != 0; }

}  // namespace cli::system
