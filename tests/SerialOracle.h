// The "%f" text of a date serial worked out slowly and obviously right: the
// double's exact decimal expansion, rounded to 18 significant digits (ties to
// even), then half up at the hundredths; "." between integer and decimals.
// What the tests hold the program's own digit arithmetic to.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

namespace test {

// The exact decimal digits of |v|, leading zeros included, and how many of
// them stand before the point.
struct Expansion {
    std::string digits;
    std::size_t point = 0;
};

inline Expansion ExactExpansion(double v) {
    char exact[1500];  // up to 309 digits before the point, 1074 after it
    std::snprintf(exact, sizeof exact, "%.1100f", std::fabs(v));
    Expansion e;
    // Whatever the C locale's decimal point, it is the one thing not a digit.
    for (const char *p = exact; *p; ++p) {
        if (*p >= '0' && *p <= '9') e.digits += *p;
        else e.point = e.digits.size();
    }
    return e;
}

// Adds one to a string of digits; true when a new leading digit appeared.
inline bool IncrementDigits(std::string &digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(0, "1");
    return true;
}

// |v| != 0 rounded to 18 significant digits, ties to even: the digits from
// the first significant one, and how many digits of the whole stand before
// the point (negative or beyond 18 where the value is small or large).
struct Rounded {
    std::string digits;  // 18 digits
    long long point = 0;
};

inline Rounded RoundedTo18(double v) {
    const Expansion e = ExactExpansion(v);
    const std::size_t first = e.digits.find_first_not_of('0');
    Rounded r{e.digits.substr(first, 18), static_cast<long long>(e.point) - static_cast<long long>(first)};
    const std::string rest = e.digits.substr(first + 18);
    const bool tie = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
    const bool up = rest[0] > '5' || (rest[0] == '5' && !tie) || (tie && (r.digits.back() - '0') % 2 == 1);
    if (up && IncrementDigits(r.digits)) {
        r.digits.pop_back();  // 10^18: still 18 digits, one place higher
        ++r.point;
    }
    return r;
}

inline std::string OracleFormat(double v) {
    if (v == 0) return "0.00";
    const Rounded r = RoundedTo18(v);
    // The 18 digits placed about the point, with zeros enough on either side
    // for the integer part and three decimals.
    std::string d = r.digits;
    long long point = r.point;
    if (point < 1) {
        d.insert(0, static_cast<std::size_t>(1 - point), '0');
        point = 1;
    }
    const auto integer = static_cast<std::size_t>(point);
    if (d.size() < integer + 3) d.append(integer + 3 - d.size(), '0');

    const bool belowThousandth = d.find_first_not_of('0') >= integer + 3;
    std::string hundredths = d.substr(0, integer + 2);
    if (d[integer + 2] >= '5') IncrementDigits(hundredths);
    hundredths.erase(0, std::min(hundredths.find_first_not_of('0'), hundredths.size() - 3));
    return std::string(v < 0 && !belowThousandth ? "-" : "") + hundredths.substr(0, hundredths.size() - 2) +
           "." + hundredths.substr(hundredths.size() - 2);
}

}  // namespace test
