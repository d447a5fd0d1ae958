// The platform's date serial: days since 1899-12-30 (day 0) plus the time of
// day as a fraction of 24 hours, proleptic Gregorian throughout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quilvex.h"

namespace conversion {

using TDateTime = double;

// Day number of year-month-day, exact. Valid for years 1 to 9999 and real
// dates only; anything else raises EConvertError "Invalid argument to date encode".
double EncodeDayNumber(std::uint16_t year, std::uint16_t month, std::uint16_t day);

// Fraction of the day, the double nearest to milliseconds / 86400000. Valid for
// hour <= 23, minute <= 59, second <= 59, millisecond <= 999; anything else
// raises EConvertError "Invalid argument to time encode".
double EncodeDayFraction(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                         std::uint16_t millisecond);

// Serial of the record's date and time. Each field enters as its low 16 bits
// (its value modulo 65536); the date is checked before the time. Only Year,
// Mon, MDay, Hour, Min and Sec are read.
TDateTime TimeRecToDateTime(const TTimeRec &rec);

// "%f" text of a serial: two decimals, decided by the value rounded to 18
// significant digits and then half up at the hundredths; "-" for negatives
// (also -0.00) unless that 18-digit magnitude is below 0.001; no grouping, no
// exponent. The separator is one UTF-8 character.
std::string FormatSerial(TDateTime value, std::string_view separator);

// As above with the process-wide decimal separator.
std::string FormatSerial(TDateTime value);

}  // namespace conversion
