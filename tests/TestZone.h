// The C run-time's time zone and numeric locale, set by a test. The zones are
// spelt so that both the POSIX C library and the Windows C run-time read them
// without zone files: a three-letter name, the hours west of UTC, and for
// daylight saving a second name (the US rules, which both apply then).
#pragma once

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace test {

constexpr const char *kUtc = "UTC0";
constexpr const char *kNewYork = "EST5EDT";
constexpr const char *kIndia = "IST-5:30";  // half an hour off, no daylight saving
constexpr const char *kKiribati = "KIR-14";  // the farthest east of UTC a zone is
constexpr const char *kSamoa = "SST11";      // one of the farthest west

#if defined(__EMSCRIPTEN__)
// In the browser's run-time the zone rules are the JavaScript engine's, which
// reads IANA names only: each zone above by the name of the same rules (the
// US ones, which New York's entry has too; India's since 1945). Under Node the
// engine follows TZ when it is set again; a page has the browser's zone.
inline const char *EngineZone(const char *tz) {
    const std::string name = tz;
    if (name == kUtc) return "UTC";
    if (name == kNewYork) return "America/New_York";
    if (name == kIndia) return "Asia/Kolkata";
    if (name == kKiribati) return "Etc/GMT-14";  // the zone data's fixed offsets, signs as in TZ
    if (name == kSamoa) return "Etc/GMT+11";
    return tz;
}
#endif

// Sets TZ and has the C run-time read it again.
inline void UseZone(const char *tz) {
#if defined(__EMSCRIPTEN__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"  // EM_ASM's arguments are $0, $1...
    EM_ASM({ if (typeof process === 'object' && process.env) process.env.TZ = UTF8ToString($0); }, EngineZone(tz));
#pragma clang diagnostic pop
#endif
#if defined(_WIN32)
    _putenv_s("TZ", tz);
    _tzset();
#else
    setenv("TZ", tz, 1);
    tzset();
#endif
}

// Removes TZ, so that the system's own zone applies.
inline void UseSystemZone() {
#if defined(_WIN32)
    _putenv_s("TZ", "");  // an empty value removes the variable
    _tzset();
#else
    unsetenv("TZ");
    tzset();
#endif
}

// While it lives, the C locale (LC_ALL) is one with a comma as its decimal
// point, when the machine has one; the previous locale comes back after.
class CommaLocale {
public:
    CommaLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de-DE", "German_Germany.1252", "fr_FR.UTF-8"})
            if (std::setlocale(LC_ALL, name) != nullptr && std::string(std::localeconv()->decimal_point) == ",") {
                active_ = true;
                return;
            }
        std::setlocale(LC_ALL, previous_.c_str());
    }
    ~CommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    CommaLocale(const CommaLocale &) = delete;
    CommaLocale &operator=(const CommaLocale &) = delete;

    explicit operator bool() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

}  // namespace test
