// The C run-time's time zone and numeric locale, set by a test. The zones are
// spelt so that both the POSIX C library and the Windows C run-time read them
// without zone files: a three-letter name, the hours west of UTC, and for
// daylight saving a second name (the US rules, which both apply then).
#pragma once

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

namespace test {

constexpr const char *kUtc = "UTC0";
constexpr const char *kNewYork = "EST5EDT";
constexpr const char *kIndia = "IST-5:30";  // half an hour off, no daylight saving

// Sets TZ and has the C run-time read it again.
inline void UseZone(const char *tz) {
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
