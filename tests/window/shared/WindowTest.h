// What the window's behaviour tests share on every backend: the driver, the
// captured error reports, and the expectations worked out from the calendar.
// The test program (WindowTestMain.cpp) pins the zone to UTC and the locale,
// makes the backend's driver and the application with the program's
// pictures, and captures every report instead of showing it.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "MessageBox.h"
#include "WindowDriver.h"

struct Report {
    std::string text, caption;
    platform::TMessageBoxKind kind;
};

// A table row of a parameterised test prints as its name.
template <class Row>
    requires requires(const Row &row) {
        { row.name } -> std::convertible_to<const char *>;
    }
void PrintTo(const Row &row, std::ostream *out) {
    *out << row.name;
}

std::vector<Report> &Reports();

// Every report goes into Reports() instead of a box on the screen.
void CaptureReports();

WindowDriver &Driver();

// Puts a handler that does nothing in the application's hint slot, so that
// the slot never outlives the window or the test that filled it.
void ParkHintHandler();

// Lets the loop go idle `steps` times.
void IdleSteps(int steps);

// The name of the control that has the focus, or "".
std::string NameOfFocus();

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, any
// year (year 0 is 1 BC); month 1 to 12, day 1 on.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);

// The "%f" text, with ".", of the date serial of a date and time of day: the
// start-up run's 1980-01-01 12:25 gives "29221.52".
std::string SerialText(int year, int month, int day, int hour, int minute, int second);

// The time value of a date and time in UTC.
std::int64_t SecondsOf(int year, int month, int day, int hour, int minute, int second);
