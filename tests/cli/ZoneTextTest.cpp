// Which --tz values reach the C run-time, by their text: POSIX rules, the
// Windows run-time's rules and names that can only be files of the zone data.
#include "ZoneText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(ZoneText, PosixRules) {
    const struct {
        std::string_view text;
        bool posix;
        bool runTime;  // the Windows C run-time's form
    } rows[] = {
        {"UTC0", true, true},
        {"EST5EDT", true, true},
        {"EST+5EDT", true, true},
        {"CET-1CEST", true, false},  // the run-time's daylight saving name has three letters
        {"IST-5:30", true, true},
        {"NPT-5:45:00", true, true},
        {"EST5EDT,M3.2.0,M11.1.0", true, false},
        {"EST5EDT4,M3.2.0/2,M11.1.0/2:00:00", true, false},
        {"<+0545>-5:45", true, false},
        {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", true, false},
        {"XXX3YYY,J60/167,300", true, false},
        {"XXX3YYY,0,365", true, false},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", true, false},
        {"LONGNAME-12", true, false},
        {"UTC24", true, true},
        // Refused.
        {"", false, false},
        {"UTC", false, false},        // a name without its offset
        {"UT0", false, false},        // a name of two letters
        {"UTC25", false, false},      // past 24 hours
        {"UTC1:60", false, false},
        {"UTC1:5", false, false},     // minutes need two digits
        {"UTC0 ", false, false},
        {"EST5EDT,M3.2.0", false, false},    // a start without an end
        {"EST5EDT,M13.2.0,M11.1.0", false, false},
        {"EST5EDT,M3.6.0,M11.1.0", false, false},
        {"EST5EDT,M3.2.7,M11.1.0", false, false},
        {"EST5EDT,J0,J365", false, false},
        {"EST5EDT,366,1", false, false},
        {"EST5EDT,M3.2.0/168,M11.1.0", false, false},
        {"EST5EDT,M3.2.0,M11.1.0,", false, false},
        {"<+05", false, false},
        {"<+5>-5", false, false},      // a quoted name of two characters
        {"<+0/5>-5", false, false},
        {"garbage", false, false},
        {"Mars/Olympus", false, false},
        {"../../etc/passwd", false, false},
        {"EST5ED", false, false},
        {"EST5EDT1", true, false},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(cli::IsPosixZoneRule(row.text), row.posix) << "'" << row.text << "'";
        EXPECT_EQ(cli::IsRunTimeZoneRule(row.text), row.runTime) << "'" << row.text << "'";
    }
}

TEST(ZoneText, NamesOfTheZoneData) {
    const struct {
        std::string_view name;
        bool accepted;
    } rows[] = {
        {"UTC", true},
        {"America/New_York", true},
        {"America/Argentina/Buenos_Aires", true},
        {"Etc/GMT+5", true},
        {"Etc/GMT-14", true},
        {"posix/Europe/Dublin", true},
        {"", false},
        {"/etc/passwd", false},
        {"../../etc/passwd", false},
        {"America/../../../etc/passwd", false},
        {"./UTC", false},
        {"America//New_York", false},
        {"America/New_York/", false},
        {"America/New York", false},
        {"UTC\n", false},
        {"C:\\Windows", false},
        {"Europe/Zürich", false},
    };
    for (const auto &row : rows) EXPECT_EQ(cli::IsZoneDataName(row.name), row.accepted) << "'" << row.name << "'";
}

TEST(ZoneText, AValueTooLongIsRefusedWhateverItHolds) {
    const std::string longest(cli::kMaxZoneText, 'a');
    EXPECT_TRUE(cli::IsZoneDataName(longest));
    EXPECT_FALSE(cli::IsZoneDataName(longest + "a"));
    const std::string rule = "<" + std::string(cli::kMaxZoneText - 3, 'A') + ">0";
    EXPECT_EQ(rule.size(), cli::kMaxZoneText + 0);
    EXPECT_TRUE(cli::IsPosixZoneRule(rule));
    EXPECT_FALSE(cli::IsPosixZoneRule("<" + std::string(cli::kMaxZoneText, 'A') + ">0"));
    EXPECT_FALSE(cli::IsRunTimeZoneRule("UTC0" + std::string(102400, '0')));
}

}  // namespace
