// A long run through the window: ten thousand clicks on the three buttons in a
// seeded pseudo-random mix, with the fields holding valid and invalid texts of
// every kind. After each click the reports and all ten fields are compared
// with an expectation worked out here, from the civil calendar in UTC and the
// field text rules written out again; and memory stays flat over the run.
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Main.h"
#include "SerialOracle.h"
#include "TApplication.h"
#include "WindowTest.h"

#if defined(__linux__)
#include <unistd.h>
#elif defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <psapi.h>
#elif defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif
#ifndef SOAK_UNDER_ASAN
#define SOAK_UNDER_ASAN 0
#endif

namespace {

#ifndef SOAK_COMMANDS
#define SOAK_COMMANDS 10000
#endif
constexpr int kCommands = SOAK_COMMANDS;
constexpr int kWarmUp = 1000;
constexpr std::uint32_t kSeed = 20261216;
// A run that keeps nothing per command stays within a few pages of its
// warm-up size; over the 9000 clicks after it, a leak of some 120 bytes a
// click or more goes past this.
constexpr long kRssGrowthLimit = 1 << 20;

// The fields in the order the window's table lists them.
enum F { Mon, Day, Year, Wday, Hour, Min, Sec, Isdst, Timet, DateTime, kFields };
const char *const kFieldNames[kFields] = {"edMon", "edDay",   "edYear",  "edWday",  "edHour",
                                          "edMin", "edSec",   "edIsdst", "edTimet", "edDateTime"};

enum Command { MkTime, LclTime, GmTime };

// The field text rules, written out again: leading spaces, then digits, a
// sign and digits, or "$" and hex digits, to the end; 32 bits at most. Bytes
// of multi-byte characters are never digits.
std::optional<std::int32_t> ReadInteger(const std::string &text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const auto decimal = [](char c) { return c >= '0' && c <= '9'; };
    if (i < text.size() && text[i] == '$') {
        if (++i == text.size()) return std::nullopt;
        std::uint64_t value = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            const int digit = decimal(c)               ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!decimal(text[i])) return std::nullopt;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Floor division for the calendar's negative days and seconds.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The civil date of a day count from 1970-01-01.
struct CivilDate {
    std::int64_t year;
    int month, day;
};
CivilDate CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;                                                 // [0, 146096]
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // [0, 399]
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);      // [0, 365]
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;                                       // [0, 11]
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);                  // [1, 31]
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);     // [1, 12]
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

bool IsLeap(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The record as the time library reports an instant in UTC: weekday 1 is Sunday.
TTimeRec RecordOf(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, 86400);
    const auto secondOfDay = static_cast<int>(seconds - days * 86400);
    const CivilDate date = CivilFromDays(days);
    // 1970-01-01 was a Thursday: 4 days after a Sunday, weekday 5.
    const auto weekday = static_cast<int>(days + 4 - FloorDiv(days + 4, 7) * 7) + 1;
    const auto yearDay = static_cast<int>(days - DaysFromCivil(date.year, 1, 1)) + 1;
    return {secondOfDay % 60, secondOfDay / 60 % 60, secondOfDay / 3600, date.day, date.month,
            static_cast<std::int32_t>(date.year), weekday, yearDay, 0};
}

// The first time value the time library answers for: the Windows C
// run-time has no time before 1970-01-01 00:00:00 UTC.
#if defined(_WIN32)
constexpr std::int64_t kFirstTimeVal = 0;
#else
constexpr std::int64_t kFirstTimeVal = std::numeric_limits<std::int32_t>::min();
#endif

// The instant of a calendar record in UTC, fields out of range carried as
// mktime carries them; none when no 32-bit time value the library answers
// for holds it.
std::optional<std::int64_t> InstantOf(const TTimeRec &rec) {
    const std::int64_t months = std::int64_t{rec.Year} * 12 + (std::int64_t{rec.Mon} - 1);
    const std::int64_t year = FloorDiv(months, 12);
    // Beyond these years no carry of the other fields comes back to 1901-2038.
    if (year < -10'000'000 || year > 10'000'000) return std::nullopt;
    const std::int64_t days =
        DaysFromCivil(year, static_cast<int>(months - year * 12 + 1), 1) + (std::int64_t{rec.MDay} - 1);
    // UTC has no instant with daylight saving time, so the library answers
    // any daylight-saving flag as it answers -1: the time typed, read as UTC.
    const std::int64_t seconds = days * 86400 + std::int64_t{rec.Hour} * 3600 + std::int64_t{rec.Min} * 60 + rec.Sec;
    if (seconds < kFirstTimeVal || seconds > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return seconds;
}

// What showing the date serial of rec gives: the text, or the error message.
struct Serial {
    std::string text;
    std::string error;
};
Serial SerialOf(const TTimeRec &rec) {
    const auto low16 = [](std::int32_t field) { return static_cast<int>(field & 0xFFFF); };
    const int year = low16(rec.Year), month = low16(rec.Mon), day = low16(rec.MDay);
    const int hour = low16(rec.Hour), minute = low16(rec.Min), second = low16(rec.Sec);
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return {{}, "Invalid argument to date encode"};
    if (hour > 23 || minute > 59 || second > 59) return {{}, "Invalid argument to time encode"};
    const auto days = static_cast<double>(DaysFromCivil(year, month, day) - DaysFromCivil(1899, 12, 30));
    const double fraction = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0) / 86400000.0;
    return {test::OracleFormat(days + fraction), {}};
}

std::string IntegerText(std::int32_t value) { return std::to_string(value); }

// What the window should hold and have stored, step by step.
struct Model {
    std::array<std::string, kFields> texts;
    TTimeRec rec{};
    std::int32_t timeVal = 0;
    std::int32_t callResult = 0;

    // Runs the command on the model; returns the message it should report, if any.
    std::optional<std::string> Run(Command command) {
        if (command == MkTime) {
            for (auto [field, member] : {std::pair{Mon, &TTimeRec::Mon}, {Day, &TTimeRec::MDay},
                                         {Year, &TTimeRec::Year}, {Hour, &TTimeRec::Hour},
                                         {Min, &TTimeRec::Min}, {Sec, &TTimeRec::Sec},
                                         {Isdst, &TTimeRec::IsDst}}) {
                const auto value = ReadInteger(texts[field]);
                if (!value) return NotAnInteger(field);
                rec.*member = *value;
            }
            if (const auto instant = InstantOf(rec)) {
                rec = RecordOf(*instant);
                timeVal = static_cast<std::int32_t>(*instant);
                callResult = 1;
                texts[Timet] = IntegerText(timeVal);
            } else {
                callResult = 0;
            }
        } else {
            const auto value = ReadInteger(texts[Timet]);
            if (!value) return NotAnInteger(Timet);
            timeVal = *value;
            if (timeVal < kFirstTimeVal) {
                callResult = 0;  // no answer: the record and the fields stay as they are
            } else {
                rec = RecordOf(timeVal);  // in UTC local time is GMT
                callResult = 1;
                texts[Mon] = IntegerText(rec.Mon);
                texts[Day] = IntegerText(rec.MDay);
                texts[Year] = IntegerText(rec.Year);
                texts[Wday] = IntegerText(rec.WDay) + "/ " + IntegerText(rec.YDay);
                texts[Hour] = IntegerText(rec.Hour);
                texts[Min] = IntegerText(rec.Min);
                texts[Sec] = IntegerText(rec.Sec);
                texts[Isdst] = IntegerText(rec.IsDst);
            }
        }
        const Serial serial = SerialOf(rec);
        if (!serial.error.empty()) return serial.error;
        texts[DateTime] = serial.text;
        return std::nullopt;
    }

    std::string NotAnInteger(F field) const { return "'" + texts[field] + "' is not a valid integer value"; }
};

// Texts a user might type, valid and not.
class Texts {
public:
    explicit Texts(std::uint32_t seed) : random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string Calendar(F field) {
        static const std::map<F, std::pair<int, int>> ranges = {
            {Mon, {1, 12}}, {Day, {1, 31}}, {Year, {1895, 2045}}, {Hour, {0, 23}},
            {Min, {0, 59}}, {Sec, {0, 59}}, {Isdst, {-1, 1}},  {Wday, {1, 7}}};
        const auto [low, high] = ranges.at(field);
        const int value = std::uniform_int_distribution<int>(low, high)(random_);
        return Styled(value);
    }

    std::string TimeValue() {
        const auto value = std::uniform_int_distribution<std::int32_t>(
            std::numeric_limits<std::int32_t>::min() + 1, std::numeric_limits<std::int32_t>::max())(random_);
        return Styled(value);
    }

    std::string Any() {
        static const std::vector<std::string> odd = {
            // extremes and values only the date serial or the library rejects
            "2147483647", "-2147483647", "$80000000", "$7FFFFFFF", "$FFFFFFFF", "$ffffffff",
            "0", "-0", "13", "24", "60", "32", "-1", "67516", "-63556", "65548", "-65536",
            "0000000000000001980",
            // just past the rules
            "2147483648", "-2147483648", "$100000000", "$", "-$1", "+", "-", "0x1F", "- 1",
            "1 ", "\t1", "1\t", "1.5", "1e3", "1,000",
            // blank
            "", " ", "   ",
            // garbage, markup and format directives, to be shown as typed
            "abc", "<b>1</b>", "%s%n", "%d%%%x", "&amp;", "\\n", "'", "''", "|",
            // multi-byte: not digits by the rules
            "\u00e9", "\u65e5\u672c", "12\u20ac", "\uff11\uff12", "\U0001F600", "1\u0301",
            "\u0661\u0662"};
        return odd[static_cast<std::size_t>(Below(static_cast<int>(odd.size())))];
    }

private:
    static std::string Hex(std::int64_t value, bool upper) {
        char buffer[16];
        char *end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(value), 16).ptr;
        std::string text(buffer, end);
        if (upper)
            for (char &c : text)
                if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
        return text;
    }

    // One of the forms the rules accept for value.
    std::string Styled(std::int64_t value) {
        const std::string plain = std::to_string(value);
        switch (Below(8)) {
        case 0: return "  " + plain;
        case 1: return value >= 0 ? "+" + plain : plain;
        case 2: return "$" + Hex(value, true);
        case 3: return "$" + Hex(value, false);
        case 4: return value >= 0 ? "000" + plain : plain;
        default: return plain;
        }
    }

    std::mt19937 random_;
};

// The process's resident set in bytes (in a page, the heap in use), or -1 where
// this test cannot read it.
long ResidentBytes() {
#if defined(__linux__)
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return -1;
    return resident * sysconf(_SC_PAGESIZE);
#elif defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long>(counters.WorkingSetSize);
#elif defined(__EMSCRIPTEN__)
    // The page's memory only grows: what the allocator holds in use is
    // what a leak would add to.
    return static_cast<long>(mallinfo().uordblks);
#else
    return -1;
#endif
}

}  // namespace

class SoakTest : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>();
        form->ShowAsRequested(platform::TShowRequest::Normal);
        ASSERT_TRUE(Driver().WaitOnScreen(*form));
        ASSERT_TRUE(Reports().empty());
        // The program file is SoakTest: the caption every report must carry.
        ASSERT_EQ(platform::Application->Title(), "Soaktest");
    }
    void TearDown() override {
        ParkHintHandler();
        form.reset();
    }

    platform::TEdit &Edit(int field) const {
        return dynamic_cast<platform::TEdit &>(*form->FindControl(kFieldNames[field]));
    }
    platform::TBitBtn &Button(Command command) const {
        return command == MkTime ? *form->bMkTime : command == LclTime ? *form->bLocalTime : *form->bGmTime;
    }

    std::unique_ptr<TMainForm> form;
};

TEST_F(SoakTest, TenThousandCommands) {
    Model model;
    for (int field = 0; field < kFields; ++field) model.texts[static_cast<std::size_t>(field)] = Edit(field).Text();
    model.rec = TimeRec;
    model.timeVal = TimeVal;
    model.callResult = CallResult;

    Texts texts(kSeed);
    std::map<std::string, int> outcomes;  // each kind of ending, counted
    long warmRss = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int step = 1; step <= kCommands; ++step) {
        // Up to three fields get new texts, each as the user types it.
        for (int changes = texts.Below(4); changes > 0; --changes) {
            const auto field = static_cast<F>(texts.Below(kFields));
            const int kind = texts.Below(10);
            const std::string text = kind < 3              ? texts.Any()
                                     : field == Timet      ? texts.TimeValue()
                                     : field == DateTime   ? texts.Any()
                                                           : texts.Calendar(field);
            Edit(field).SetText(text);
            model.texts[field] = text;
        }
        const int pick = texts.Below(10);
        const Command command = pick < 4 ? MkTime : pick < 7 ? LclTime : GmTime;
        const std::optional<std::string> expected = model.Run(command);

        Reports().clear();
        Driver().Click(Button(command));

        const std::string where = "command " + std::to_string(step);
        if (expected) {
            ASSERT_EQ(Reports().size(), 1u) << where;
            const Report &report = Reports().front();
            ASSERT_EQ(report.text, *expected + ".") << where;
            ASSERT_EQ(report.caption, platform::Application->Title()) << where;
            ASSERT_EQ(report.kind, platform::TMessageBoxKind::Error) << where;
            ++outcomes[expected->front() == '\'' ? "not an integer" : *expected];
        } else {
            ASSERT_TRUE(Reports().empty()) << where << ": reported " << Reports().front().text;
            ++outcomes[std::string(command == MkTime ? "MkTime" : "LclTime/GmTime") +
                       (model.callResult > 0 ? " succeeded" : " found no time value")];
        }
        for (int field = 0; field < kFields; ++field)
            ASSERT_EQ(Edit(field).Text(), model.texts[static_cast<std::size_t>(field)])
                << where << ", " << kFieldNames[field];
        ASSERT_EQ(std::memcmp(&TimeRec, &model.rec, sizeof TimeRec), 0) << where << ": TimeRec";
        ASSERT_EQ(TimeVal, model.timeVal) << where << ": TimeVal";
        ASSERT_EQ(CallResult, model.callResult) << where << ": CallResult";

        // Let the loop run now and then, as it would between a user's clicks.
        if (step % 100 == 0) Driver().IdleUntil([] { return true; });
        if (step == kWarmUp) warmRss = ResidentBytes();
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    const long endRss = ResidentBytes();

    int reports = 0;
    for (const auto &[outcome, count] : outcomes) {
        std::printf("%6d  %s\n", count, outcome.c_str());
        if (outcome.find("succeeded") == std::string::npos && outcome.find("no time value") == std::string::npos)
            reports += count;
    }
    std::printf("%d commands, %d reports, %lld ms; RSS %ld KiB after %d, %ld KiB at the end\n", kCommands,
                reports, static_cast<long long>(elapsed), warmRss / 1024, kWarmUp, endRss / 1024);

    // Every kind of ending came up, so the run proved each of them.
    for (const char *outcome : {"not an integer", "Invalid argument to date encode",
                                "Invalid argument to time encode", "MkTime succeeded",
                                "MkTime found no time value", "LclTime/GmTime succeeded"})
        EXPECT_GE(outcomes[outcome], 10) << outcome;

    if (SOAK_UNDER_ASAN) {
        std::printf("RSS not compared: AddressSanitizer's quarantine grows it; LSan checks leaks\n");
    } else if (warmRss < 0) {
        std::printf("RSS not compared: this system's resident size is not read here\n");
    } else {
        ASSERT_GT(endRss, 0);
        EXPECT_LE(endRss - warmRss, kRssGrowthLimit) << "RSS grew by " << (endRss - warmRss) / 1024 << " KiB";
    }
}
