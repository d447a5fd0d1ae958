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
#include <string_view>
#include <vector>

#include "Design.h"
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

// And the test made of it is named after it (INSTANTIATE_TEST_SUITE_P's last
// argument).
template <class Row>
std::string RowName(const testing::TestParamInfo<Row> &info) {
    return info.param.name;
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

// The main window's design of the control of that name (MainFormDesign());
// throws std::out_of_range for a name the design lacks.
const platform::TControlDesign &DesignOf(std::string_view name);

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, any
// year (year 0 is 1 BC); month 1 to 12, day 1 on.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);

// The "%f" text, with ".", of the date serial of a date and time of day, by
// the exact oracle (tests/SerialOracle.h): the start-up run's 1980-01-01
// 12:25 gives "29221.52", 03:00 (an exact .125) "29221.13".
std::string SerialText(int year, int month, int day, int hour, int minute, int second);

// The time value of a date and time in UTC.
std::int64_t SecondsOf(int year, int month, int day, int hour, int minute, int second);
