// The answers of the conversion core and the time library for one fixed set
// of inputs, one answer a line on standard output: the field text rules, the
// date serial's text, the library's three operations in two zones, and the
// three commands as the window runs them. Every build must print the same
// lines, byte for byte; answers.txt beside this file holds them as the Linux
// build prints them, and compare_answers.sh compares a build's with it.
//
// The inputs sit where builds part most easily:
// - serials around day 0 and at the midpoints of the hundredths, where a sum or
//   quotient kept in a wider register (the x87 unit of 32-bit code) rounds to
//   another double than a plain double operation, and the text shows it;
// - serials over the whole range, whose digits come from the C++ run-time's
//   decimal conversion of doubles (128-bit arithmetic, emulated where the
//   compiler has no 128-bit integer, as on 32-bit x86);
// - the 16-bit field widths, the range ends of the field texts, hexadecimal;
// - time values from 0 (where the Windows C run-time begins) to the last one,
//   and in EST5EDT only the years from 1987 on: before that the US rules that
//   Windows' C run-time applies are not the ones the zone data give, which is
//   the run-time's difference, not the library's.
// A few sets too large to keep line by line are kept as a count and a digest.
//
// Usage: agreement_answers > answers.txt
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "Commands.h"
#include "DateSerial.h"
#include "Exception.h"
#include "FieldText.h"
#include "FieldTexts.h"
#include "TestZone.h"
#include "quilvex.h"

namespace {

using namespace conversion;

std::string out;

void Line(std::initializer_list<std::string_view> columns) {
    bool first = true;
    for (const std::string_view column : columns) {
        if (!first) out += '\t';
        out += column;
        first = false;
    }
    out += '\n';
}

// Printable ASCII as it stands; the backslash, the quote and every other byte
// as an escape, so that each answer stays on its line and reads the same
// whatever the terminal.
std::string Quoted(std::string_view text) {
    std::string q = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\' && c != '"') {
            q += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            q += escape;
        }
    }
    return q + '"';
}

std::string Int(std::int64_t value) { return std::to_string(value); }

std::string RecordText(const TTimeRec &r) {
    char text[160];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d wday %d yday %d dst %d", static_cast<int>(r.Year),
                  static_cast<int>(r.Mon), static_cast<int>(r.MDay), static_cast<int>(r.Hour),
                  static_cast<int>(r.Min), static_cast<int>(r.Sec), static_cast<int>(r.WDay),
                  static_cast<int>(r.YDay), static_cast<int>(r.IsDst));
    return text;
}

TTimeRec Rec(int year, int mon, int mday, int hour = 0, int min = 0, int sec = 0, int isDst = -1) {
    return TTimeRec{sec, min, hour, mday, mon, year, 0, 0, isDst};
}

// The date of a day number (day 0 is 30 December 1899), at a second of that day.
TTimeRec RecOfDay(int day, int second) {
    using namespace std::chrono;
    const year_month_day date{sys_days{year{1899} / December / 30} + days{day}};
    return Rec(int{date.year()}, static_cast<int>(unsigned{date.month()}), static_cast<int>(unsigned{date.day()}),
               second / 3600, second / 60 % 60, second % 60);
}

// 64-bit FNV-1a over the answers of a set too large to keep line by line.
class Digest {
public:
    void Add(std::string_view text) {
        for (const char c : text) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        hash_ = (hash_ ^ 0x0au) * 0x100000001b3u;  // the end of one answer
        ++count_;
    }
    void Write(std::string_view name) const {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash_));
        Line({"digest", name, Int(count_), hex});
    }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325u;
    std::int64_t count_ = 0;
};

// --- The field text rules ---------------------------------------------------

std::string ReadAnswer(const std::string &text) {
    try {
        return Int(FieldTextToInt(text));
    } catch (const platform::EConvertError &e) {
        return "error " + Quoted(e.Message());
    }
}

void FieldTextRules() {
    const std::vector<std::string> texts{
        "12", " 12", "   12", "+12", "0012", "-12", "0", "-0", "+000", "00000000000000000000001", "12 ", "\t12",
        "- 12", "1 2", "\xC2\xA0" "12", "2147483647", "-2147483647", "2147483648", "-2147483648",
        "99999999999999999999", "+2147483647", "$0", "$1F", "$1f", "  $7FFFFFFF", "$80000000", "$ffffffff",
        "$FFFFFFFF", "$0000000000ffffffff", "$100000000", "$", "-$1", "+$1", "$-1", "$ 1", "$1G", "0x1F", "$$1",
        "", "   ", "+", "-", "abc", "1e3", "12.0", "%s%n", "<b>1</b>", std::string("1\0" "2", 3),
        "\xD9\xA1\xD9\xA2", "\xEF\xBC\x91", "4294967295", "$7fffffff", "0000002147483647", "1980", "315577500"};
    for (const std::string &text : texts) Line({"read", Quoted(text), ReadAnswer(text)});

    // A walk over the whole 32-bit range, written and read back in decimal
    // and hexadecimal.
    for (std::int64_t v = INT32_MIN; v <= INT32_MAX; v += 42949673) {
        const auto value = static_cast<std::int32_t>(v);
        const std::string text = IntToFieldText(value);
        char hex[16];
        std::snprintf(hex, sizeof hex, "$%X", static_cast<unsigned>(value));
        Line({"write", Int(value), text});
        Line({"read", Quoted(text), ReadAnswer(text)});
        Line({"read", Quoted(hex), ReadAnswer(hex)});
    }
    for (const std::int32_t value : {0, 1, -1, 9, 10, -10, INT32_MAX, INT32_MIN, INT32_MIN + 1})
        Line({"write", Int(value), IntToFieldText(value)});
}

// --- The date serial ----------------------------------------------------------

std::string SerialAnswer(const TTimeRec &rec) {
    try {
        return FormatSerial(TimeRecToDateTime(rec), ".");
    } catch (const platform::EConvertError &e) {
        return "error " + Quoted(e.Message());
    }
}

std::string DateTimeText(const TTimeRec &r) {
    char text[96];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", static_cast<int>(r.Year), static_cast<int>(r.Mon),
                  static_cast<int>(r.MDay), static_cast<int>(r.Hour), static_cast<int>(r.Min),
                  static_cast<int>(r.Sec));
    return text;
}

void SerialLine(const TTimeRec &rec) { Line({"serial", DateTimeText(rec), SerialAnswer(rec)}); }

void DateSerials() {
    // The range ends, exact halves, the doubles a hair off a midpoint, the
    // negative zero, the 16-bit widths and both errors.
    for (const TTimeRec &rec :
         {Rec(1980, 1, 1, 12, 25, 0), Rec(1899, 12, 30), Rec(1899, 12, 31), Rec(1900, 2, 28), Rec(1900, 3, 1),
          Rec(1970, 1, 1), Rec(2000, 2, 29), Rec(1600, 2, 29), Rec(1980, 1, 1, 3, 0, 0), Rec(1980, 1, 1, 15, 0, 0),
          Rec(1980, 1, 1, 0, 7, 12), Rec(1980, 1, 1, 0, 21, 36), Rec(1980, 1, 1, 23, 52, 48),
          Rec(1980, 1, 1, 23, 59, 59), Rec(1899, 12, 30, 0, 7, 12), Rec(1899, 12, 30, 0, 21, 36),
          Rec(1899, 12, 29, 12, 0, 0), Rec(1899, 12, 28, 12, 0, 0), Rec(1899, 12, 29, 21, 0, 0),
          Rec(1899, 12, 29, 23, 52, 49), Rec(1899, 12, 29, 23, 58, 33), Rec(1899, 12, 29, 23, 58, 34),
          Rec(1899, 12, 29, 23, 59, 59), Rec(1, 1, 1), Rec(9999, 12, 31, 23, 59, 59), Rec(4637, 11, 26, 5, 52, 48),
          Rec(67516, 1, 1, 12, 25, 0), Rec(-63556, 1, 1, 12, 25, 0), Rec(1980, 1, 1, 65548, 0, 0),
          Rec(1980, 1, 1, 0, 0, -65536), Rec(1980, 65537, 65537), Rec(1900, 2, 29), Rec(2001, 2, 29),
          Rec(1980, 1, 0), Rec(1980, 4, 31), Rec(1980, 0, 1), Rec(1980, 13, 1), Rec(0, 1, 1), Rec(10000, 1, 1),
          Rec(-1, 1, 1), Rec(1980, -1, 1), Rec(1980, 1, -1), Rec(1980, 13, 1, 25, 0, 0), Rec(1980, 1, 1, 24, 0, 0),
          Rec(1980, 1, 1, 0, 60, 0), Rec(1980, 1, 1, 0, 0, 60), Rec(1980, 1, 1, -1, 0, 0), Rec(1980, 1, 1, 0, -1, 0),
          Rec(1980, 1, 1, 0, 0, -1), Rec(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, 0, 0)})
        SerialLine(rec);

    // Every midpoint of the hundredths (second 432, 1296, ... of the day) on
    // the days around day 0, where the sum of the day and its fraction is
    // least forgiving of a rounding of its own.
    for (int day = -10; day <= 10; ++day)
        for (int second = 432; second < 86400; second += 864) SerialLine(RecOfDay(day, second));

    // Days over the whole range, each at another second.
    for (int day = -693593, i = 0; day <= 2958465; day += 2999, ++i) SerialLine(RecOfDay(day, i * 7919 % 86400));

    Digest aroundZero;
    for (int day = -10; day <= 10; ++day)
        for (int second = 0; second < 86400; ++second) aroundZero.Add(SerialAnswer(RecOfDay(day, second)));
    aroundZero.Write("serial: every second of days -10 to 10");

    Digest wide;
    for (int day = -693593; day <= 2958465; day += 4099)
        for (int second = day & 15; second < 86400; second += 13) wide.Add(SerialAnswer(RecOfDay(day, second)));
    wide.Write("serial: every 13th second of every 4099th day of years 1 to 9999");
}

// --- The time library -----------------------------------------------------------

std::string CallAnswer(std::int32_t (*operation)(TTimeRec *, std::int32_t *), std::int32_t timeVal) {
    TTimeRec rec{};
    const std::int32_t result = operation(&rec, &timeVal);
    return Int(result) + '\t' + RecordText(rec);
}

std::string MkTimeAnswer(const TTimeRec &in) {
    TTimeRec rec = in;
    std::int32_t timeVal = 0;
    const std::int32_t result = cmktime(&rec, &timeVal);
    return Int(result) + '\t' + Int(timeVal) + '\t' + RecordText(rec);
}

// Time values the library answers for alike everywhere: from 0 on, and in a
// zone with daylight saving from 1 January 1987 00:00:00 UTC.
constexpr std::int32_t kFirst1987 = 536457600;

// The moments (UTC) daylight saving starts in New York, in some years of every
// US rule from 1987 on, and the moments it ends: where it starts an hour of
// local time is skipped, where it ends an hour comes twice.
const std::vector<std::int32_t> kNewYorkStarts{544604400, 860310000, 1143961200, 1173596400, 1615705200,
                                               2120108400};  // 1987, 1997, 2006, 2007, 2021, 2037
const std::vector<std::int32_t> kNewYorkEnds{562140000, 877845600, 1162101600, 1194156000, 1636264800,
                                             2140668000};

std::vector<std::int32_t> TimeValues(std::int32_t first) {
    std::vector<std::int32_t> values{first, first + 1, INT32_MAX - 1, INT32_MAX};
    for (const std::int32_t t : {0, 59, 60, 3599, 3600, 86399, 86400, 951782400, 951868800, 1078012800,
                                 315577500, 536457599})
        if (t >= first) values.push_back(t);
    for (std::int64_t t = first + 12345; t <= INT32_MAX; t += 8589934) values.push_back(static_cast<std::int32_t>(t));
    return values;
}

void Library(const char *zone, std::int32_t first) {
    test::UseZone(zone);
    std::vector<std::int32_t> values = TimeValues(first);
    const std::size_t plain = values.size();  // those before the changes of the zone
    if (first > 0)
        for (const auto *changes : {&kNewYorkStarts, &kNewYorkEnds})
            for (const std::int32_t change : *changes) {
                values.push_back(change - 1);
                values.push_back(change);
            }

    for (const std::int32_t t : values) {
        if (first == 0) Line({"gmtime", Int(t), CallAnswer(cgmtime, t)});
        Line({"localtime", zone, Int(t), CallAnswer(clocaltime, t)});
    }

    // Back again: the local calendar of each value, left to the zone and, for
    // every fourth value at least a day from the first and for the changes,
    // asked with either daylight saving flag; then typed values that carry.
    for (std::size_t i = 0; i < values.size(); ++i) {
        TTimeRec local{};
        std::int32_t timeVal = values[i];
        if (clocaltime(&local, &timeVal) != 1) continue;
        const bool flags = i >= plain || (i % 4 == 0 && values[i] - first >= 86400);
        for (const int isDst : {-1, 0, 1}) {
            if (isDst != -1 && !flags) continue;
            const TTimeRec in = Rec(local.Year, local.Mon, local.MDay, local.Hour, local.Min, local.Sec, isDst);
            Line({"mktime", zone, RecordText(in), MkTimeAnswer(in)});
        }
    }
    for (const TTimeRec &in :
         {Rec(1990, 1, 32, 0, 0, 0), Rec(1990, 0, 1, 0, 0, 0), Rec(1990, 13, 1, 0, 0, 0), Rec(1990, 3, 1, 0, 0, -1),
          Rec(1990, 2, 28, 23, 59, 60), Rec(1990, 1, 1, 0, 1440, 0), Rec(1990, 1, 1, -1, 0, 0),
          Rec(1992, 2, 30, 12, 0, 0), Rec(2000, 1, 1, 0, 0, 86400 * 366), Rec(2038, 1, 19, 3, 14, 8),
          Rec(2038, 1, 19, 8, 14, 8), Rec(2038, 2, 1, 0, 0, 0), Rec(INT32_MAX, 1, 1, 0, 0, 0),
          Rec(1990, INT32_MAX, 1, 0, 0, 0), Rec(1980, 1, 1, 12, 25, 0, 5), Rec(1980, 1, 1, 12, 25, 0, -7)})
        Line({"mktime", zone, RecordText(in), MkTimeAnswer(in)});

    // The local times the changes skip and repeat, with each flag, asked in
    // turn with the calls on the other side of the change between them; and
    // fields that carry across a change: the same clock time a day later.
    if (first > 0) {
        for (const auto *changes : {&kNewYorkStarts, &kNewYorkEnds})
            for (const std::int32_t change : *changes) {
                TTimeRec before{};
                std::int32_t timeVal = change - 1;  // the day's 01:59:59, standard or daylight saving time
                if (clocaltime(&before, &timeVal) != 1) continue;
                const int hour = changes == &kNewYorkStarts ? 2 : 1;  // the hour skipped or repeated
                for (const int second : {0, 1800, 3599})
                    for (const int isDst : {-1, 0, 1}) {
                        const TTimeRec in = Rec(before.Year, before.Mon, before.MDay, hour, second / 60, second % 60, isDst);
                        Line({"mktime", zone, RecordText(in), MkTimeAnswer(in)});
                    }
                for (const TTimeRec &in : {Rec(before.Year, before.Mon, before.MDay - 1, 12, 0, 86400),
                                           Rec(before.Year, before.Mon, before.MDay - 1, 12, 1440, 0),
                                           Rec(before.Year, before.Mon, before.MDay + 1, 12, 0, -86400),
                                           Rec(before.Year, before.Mon, before.MDay - 1, hour + 24, 30, 0)})
                    Line({"mktime", zone, RecordText(in), MkTimeAnswer(in)});
            }
    }

    Digest round;
    for (std::int64_t t = first; t <= INT32_MAX; t += 9973) {
        const std::string local = CallAnswer(clocaltime, static_cast<std::int32_t>(t));
        round.Add(local);
        TTimeRec rec{};
        std::int32_t timeVal = static_cast<std::int32_t>(t);
        clocaltime(&rec, &timeVal);
        rec.WDay = rec.YDay = 0;  // made again with the flag it came with
        round.Add(MkTimeAnswer(rec));
        if (first == 0) round.Add(CallAnswer(cgmtime, static_cast<std::int32_t>(t)));
    }
    round.Write(std::string("library in ") + zone + ": every 9973rd time value, broken down and made again");
}

// --- The three commands ---------------------------------------------------------

class Fields final : public FieldTexts {
public:
    explicit Fields(const std::array<std::string, 10> &typed) : texts(typed) {}
    std::array<std::string, 10> texts;

    std::string Text(Field field) const override { return texts[static_cast<std::size_t>(field)]; }
    void SetText(Field field, const std::string &text) override { texts[static_cast<std::size_t>(field)] = text; }
};

std::string FieldsText(const std::array<std::string, 10> &texts) {
    std::string text;
    for (const std::string &t : texts) text += (text.empty() ? "" : " ") + Quoted(t);
    return text;
}

void Commands(const char *zone) {
    test::UseZone(zone);
    struct Typed {
        const char *command;
        std::array<std::string, 10> fields;  // Mon Day Year Wday Hour Min Sec Isdst Timet DateTime
    };
    const Typed rows[] = {
        {"MkTime", {{"1", "1", "1980", "", "12", "25", "0", "-1", "", ""}}},
        {"MkTime", {{"7", "1", "2021", "", "12", "0", "0", "-1", "", ""}}},
        {"MkTime", {{"2", "30", "1992", "", "12", "0", "0", "0", "", ""}}},
        {"MkTime", {{"13x", "1", "1980", "", "12", "25", "0", "-1", "", "old"}}},
        {"MkTime", {{"$C", " 31", "+2037", "", "23", "59", "59", "1", "", ""}}},
        {"MkTime", {{"1", "19", "2038", "", "3", "14", "8", "0", "", "old"}}},
        {"MkTime", {{"1", "1", "1980", "", "12", "25", "60", "-1", "", "old"}}},
        {"MkTime", {{"1", "1", "67516", "", "12", "25", "0", "-1", "", ""}}},
        {"LclTime", {{"", "", "", "", "", "", "", "", "315577500", ""}}},
        {"LclTime", {{"", "", "", "", "", "", "", "", "$7FFFFFFF", ""}}},
        {"LclTime", {{"", "", "", "", "", "", "", "", "1615705199", ""}}},
        {"LclTime", {{"", "", "", "", "", "", "", "", " 0", ""}}},
        {"LclTime", {{"1", "2", "3", "4", "5", "6", "7", "8", "2147483648", "old"}}},
        {"GmTime", {{"", "", "", "", "", "", "", "", "951782400", ""}}},
        {"GmTime", {{"", "", "", "", "", "", "", "", "$3B9ACA00", "old"}}},
        {"GmTime", {{"", "", "", "", "", "", "", "", "abc", "old"}}},
    };
    for (const Typed &row : rows) {
        Fields fields(row.fields);
        TTimeRec rec{};
        std::int32_t timeVal = 0, callResult = 0;
        const SharedValues values{rec, timeVal, callResult};
        std::string report = "-";
        try {
            const std::string_view command = row.command;
            if (command == "MkTime") MkTime(fields, values);
            else if (command == "LclTime") LclTime(fields, values);
            else GmTime(fields, values);
        } catch (const platform::EConvertError &e) {
            report = Quoted(e.Message());
        }
        Line({"command", zone, row.command, FieldsText(row.fields), FieldsText(fields.texts), report,
              Int(callResult)});
    }
}

}  // namespace

int main() {
#if defined(_WIN32)
    _setmode(_fileno(stdout), _O_BINARY);  // the lines end in \n alone, as on Linux
#endif
    FieldTextRules();
    DateSerials();
    Library(test::kUtc, 0);
    Library(test::kNewYork, kFirst1987);
    Commands(test::kUtc);
    Commands(test::kNewYork);
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
