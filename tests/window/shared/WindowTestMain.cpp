// The window tests' program on every backend.
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "Main.h"
#include "MessageBox.h"
#include "Pictures.h"
#include "SerialOracle.h"
#include "TApplication.h"
#include "WindowTest.h"

#ifndef WINDOW_TEST_LOCALE
#define WINDOW_TEST_LOCALE "C.UTF-8"
#endif

namespace {

// Borrowed from main, which sets it just around RUN_ALL_TESTS, so Driver() may be called only
// while the tests run.
WindowDriver *driver = nullptr;

void SetEnvironment(const char *name, const char *value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

}  // namespace

std::vector<Report> &Reports() {
    // One list for the whole run: reports stay from test to test until a caller clears them.
    static std::vector<Report> reports;
    return reports;
}

void CaptureReports() {
    platform::SetMessageBoxFunction([](const std::string &text, const std::string &caption, platform::TMessageBoxKind kind) {
        Reports().push_back({text, caption, kind});
        return platform::kOkPressed;
    });
}

WindowDriver &Driver() { return *driver; }

void ParkHintHandler() {
    struct Parking {
        void Ignore(platform::TObject *) {}
    };
    // Static, because the hint slot refers to this object after the function has returned.
    static Parking parking;
    platform::Application->SetOnHint(&parking, &Parking::Ignore);
}

void IdleSteps(int steps) {
    int seen = 0;
    // The predicate counts its own calls, so a count of 0 or less still ends at the first one.
    Driver().IdleUntil([&] { return ++seen >= steps; });
}

std::string NameOfFocus() {
    const platform::TControl *focus = Driver().Focused();
    return focus == nullptr ? std::string() : focus->Name();
}

const platform::TControlDesign &DesignOf(std::string_view name) {
    for (const platform::TControlDesign &row : MainFormDesign().Controls)
        if (row.Name == name) return row;
    throw std::out_of_range("no control " + std::string(name) + " in the design");
}

std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Years from March, so that the leap day ends a year.
    year -= month <= 2;
    // Rounds down for negative years too: -1 falls in era -1, where plain division would give 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;                                     // [0, 399]
    // Months count from March as 0, so April gives (153 + 2) / 5 = 31 days before it.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // [0, 365]
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;  // [0, 146096]
    // Makes 1970-01-01 day 0: era 4 and day 135080 of it give 584388 + 135080 - 719468.
    return era * 146097 + dayOfEra - 719468;
}

std::string SerialText(int year, int month, int day, int hour, int minute, int second) {
    // Day 0 is 1899-12-30; 1980-01-01 12:25 gives 29221 + 44700 / 86400.0, about 29221.517.
    const double serial = static_cast<double>(DaysFromCivil(year, month, day) - DaysFromCivil(1899, 12, 30)) +
                          (hour * 3600 + minute * 60 + second) / 86400.0;
    return test::OracleFormat(serial);
}

std::int64_t SecondsOf(int year, int month, int day, int hour, int minute, int second) {
    // The 64-bit day count keeps the product from overflowing int after 2038.
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

int main(int argc, char **argv) {
    SetEnvironment("TZ", "UTC0");
    tzset();
    SetEnvironment("LC_ALL", WINDOW_TEST_LOCALE);
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<WindowDriver> made = MakeWindowDriver();
    int result = 0;
    {
        platform::TApplication application(argc, argv, ProgramPictures());
        CaptureReports();
        driver = made.get();
        result = RUN_ALL_TESTS();
        driver = nullptr;
        // The driver goes while the application still exists; leaving the block then destroys the
        // application.
        made.reset();
    }
    return result;
}
