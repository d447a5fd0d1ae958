// The conversion core and the time library beside the standard library doing
// the same work on the same inputs, measured in one run. After the usual report
// (console table, or JSON with --benchmark_format=json) it prints, per pair, the
// ratio of our time to the standard one and the goal it is held to: on standard
// output after a console table, on standard error after JSON, so that
// the report stays machine-readable. --benchmark_out=FILE works as usual.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "DateSerial.h"
#include "Exception.h"
#include "IntegerText.h"
#include "quilvex.h"

namespace {

constexpr std::size_t kInputs = 4096;  // a power of two, cycled through by mask
constexpr std::uint32_t kSeed = 20260101;

// Decimal texts that both readers accept: every length from 1 to 10 digits,
// both signs, a few leading zeros, the range edges.
std::vector<std::string> MakeFieldTexts() {
    std::mt19937 random(kSeed);
    std::vector<std::string> texts;
    texts.reserve(kInputs);
    for (std::size_t i = 0; texts.size() < kInputs; ++i) {
        const int digits = 1 + static_cast<int>(i % 10);
        std::int64_t limit = 1;
        for (int d = 0; d < digits; ++d) limit *= 10;
        const std::int64_t magnitude =
            std::uniform_int_distribution<std::int64_t>(0, std::min<std::int64_t>(limit - 1, INT32_MAX))(random);
        std::string text = i % 2 == 1 ? "-" : "";
        if (i % 7 == 0) text += "00";
        text += std::to_string(magnitude);
        texts.push_back(std::move(text));
    }
    texts[0] = "2147483647";
    texts[1] = "-2147483647";
    return texts;
}

// Records of valid dates and times over the whole serial range.
std::vector<TTimeRec> MakeRecords() {
    std::mt19937 random(kSeed + 1);
    const auto pick = [&](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
    std::vector<TTimeRec> records(kInputs);
    for (TTimeRec &rec : records) {
        rec = {};
        rec.Year = pick(1, 9999);
        rec.Mon = pick(1, 12);
        rec.MDay = pick(1, 28);
        rec.Hour = pick(0, 23);
        rec.Min = pick(0, 59);
        rec.Sec = pick(0, 59);
    }
    return records;
}

std::vector<double> MakeSerials(const std::vector<TTimeRec> &records) {
    std::vector<double> serials;
    serials.reserve(records.size());
    for (const TTimeRec &rec : records) serials.push_back(conversion::TimeRecToDateTime(rec));
    return serials;
}

const std::vector<std::string> &FieldTexts() {
    static const std::vector<std::string> texts = MakeFieldTexts();
    return texts;
}
const std::vector<TTimeRec> &Records() {
    static const std::vector<TTimeRec> records = MakeRecords();
    return records;
}
const std::vector<double> &Serials() {
    static const std::vector<double> serials = MakeSerials(Records());
    return serials;
}

std::int32_t FromChars(const std::string &text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        throw platform::EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

std::string SnprintfSerial(double serial) {
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.2f", serial);
    return std::string(buffer, static_cast<std::size_t>(length));
}

// The serial by the standard calendar: the same checks, sys_days plus the
// time of day, as days in a double.
double ChronoSerial(const TTimeRec &rec) {
    using namespace std::chrono;
    const auto low16 = [](std::int32_t field) -> unsigned { return static_cast<std::uint16_t>(field); };
    const unsigned y = low16(rec.Year), m = low16(rec.Mon), d = low16(rec.MDay);
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31)
        throw platform::EConvertError("Invalid argument to date encode");
    const year_month_day date{year{static_cast<int>(y)}, month{m}, day{d}};
    if (!date.ok()) throw platform::EConvertError("Invalid argument to date encode");
    const unsigned h = low16(rec.Hour), mi = low16(rec.Min), s = low16(rec.Sec);
    if (h > 23 || mi > 59 || s > 59) throw platform::EConvertError("Invalid argument to time encode");
    const sys_seconds instant = sys_days{date} + hours{h} + minutes{mi} + seconds{s};
    return duration<double, days::period>(instant - sys_days{1899y / December / 30}).count();
}

// The time library beside the C library's own calls, in a zone without and one
// with daylight saving (both spelt so that every C run-time reads them).
struct Zone {
    const char *name;
    const char *tz;
};
constexpr Zone kZones[] = {{"UTC", "UTC0"}, {"EST5EDT", "EST5EDT"}};

void UseZone(const Zone &zone) {
#if defined(_WIN32)
    _putenv_s("TZ", zone.tz);
    _tzset();
#else
    setenv("TZ", zone.tz, 1);
    tzset();
#endif
}

#if defined(_WIN32)
constexpr std::int64_t kFirstTimeVal = 0;  // the C run-time has no earlier local time
#else
constexpr std::int64_t kFirstTimeVal = INT32_MIN;
#endif

// Local calendar times a 32-bit time value can answer, IsDst -1.
std::vector<TTimeRec> MakeLocalRecords() {
    std::mt19937 random(kSeed + 2);
    const auto pick = [&](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
    std::vector<TTimeRec> records(kInputs);
    for (TTimeRec &rec : records) {
        rec = {};
        rec.Year = pick(kFirstTimeVal < 0 ? 1902 : 1971, 2037);
        rec.Mon = pick(1, 12);
        rec.MDay = pick(1, 28);
        rec.Hour = pick(0, 23);
        rec.Min = pick(0, 59);
        rec.Sec = pick(0, 59);
        rec.IsDst = -1;
    }
    return records;
}

std::vector<std::int32_t> MakeTimeVals() {
    std::mt19937 random(kSeed + 3);
    std::uniform_int_distribution<std::int64_t> pick(kFirstTimeVal, INT32_MAX);
    std::vector<std::int32_t> values(kInputs);
    for (std::int32_t &value : values) value = static_cast<std::int32_t>(pick(random));
    return values;
}

const std::vector<TTimeRec> &LocalRecords() {
    static const std::vector<TTimeRec> records = MakeLocalRecords();
    return records;
}
const std::vector<std::int32_t> &TimeVals() {
    static const std::vector<std::int32_t> values = MakeTimeVals();
    return values;
}

std::tm TmOf(const TTimeRec &rec) {
    std::tm tm{};
    tm.tm_sec = rec.Sec;
    tm.tm_min = rec.Min;
    tm.tm_hour = rec.Hour;
    tm.tm_mday = rec.MDay;
    tm.tm_mon = rec.Mon - 1;
    tm.tm_year = rec.Year - 1900;
    tm.tm_isdst = rec.IsDst;
    return tm;
}

bool SameFields(const TTimeRec &rec, const std::tm &tm) {
    return rec.Sec == tm.tm_sec && rec.Min == tm.tm_min && rec.Hour == tm.tm_hour && rec.MDay == tm.tm_mday &&
           rec.Mon == tm.tm_mon + 1 && rec.Year == tm.tm_year + 1900 && rec.WDay == tm.tm_wday + 1 &&
           rec.YDay == tm.tm_yday + 1 && rec.IsDst == (tm.tm_isdst > 0 ? 1 : 0);
}

std::int32_t CMkTime(const TTimeRec &in) {
    TTimeRec rec = in;
    std::int32_t timeVal = 0;
    cmktime(&rec, &timeVal);
    return timeVal;
}
std::time_t MkTime(const TTimeRec &rec) {
    std::tm tm = TmOf(rec);
    return std::mktime(&tm);
}

TTimeRec CLocalTime(std::int32_t value) {
    TTimeRec rec{};
    clocaltime(&rec, &value);
    return rec;
}
TTimeRec CGmTime(std::int32_t value) {
    TTimeRec rec{};
    cgmtime(&rec, &value);
    return rec;
}
std::tm LocalTime(std::int32_t value) {
    const std::time_t t = value;
    std::tm tm{};
#if defined(_WIN32)
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}
std::tm GmTime(std::int32_t value) {
    const std::time_t t = value;
    std::tm tm{};
#if defined(_WIN32)
    gmtime_s(&tm, &t);
#else
    gmtime_r(&t, &tm);
#endif
    return tm;
}

void CheckTimeLibraryAgrees(const Zone &zone) {
    UseZone(zone);
    const std::string where = std::string(" under TZ=") + zone.tz;
    for (const TTimeRec &in : LocalRecords()) {
        TTimeRec rec = in;
        std::int32_t timeVal = 0;
        std::tm tm = TmOf(in);
        const std::time_t t = std::mktime(&tm);
        if (cmktime(&rec, &timeVal) != 1 || timeVal != t || !SameFields(rec, tm))
            throw std::runtime_error("cmktime and mktime disagree" + where);
    }
    for (const std::int32_t value : TimeVals()) {
        TTimeRec rec{};
        std::int32_t timeVal = value;
        if (clocaltime(&rec, &timeVal) != 1 || !SameFields(rec, LocalTime(value)))
            throw std::runtime_error("clocaltime and localtime disagree" + where);
        if (cgmtime(&rec, &timeVal) != 1 || !SameFields(rec, GmTime(value)))
            throw std::runtime_error("cgmtime and gmtime disagree" + where);
    }
}

// Both sides of each pair must give the same answers before their times mean anything.
void CheckPairsAgree() {
    for (const Zone &zone : kZones) CheckTimeLibraryAgrees(zone);
    for (const std::string &text : FieldTexts())
        if (conversion::FieldTextToInt(text) != FromChars(text))
            throw std::runtime_error("FieldTextToInt and from_chars disagree on " + text);
    for (const TTimeRec &rec : Records()) {
        const double ours = conversion::TimeRecToDateTime(rec), chrono = ChronoSerial(rec);
        if (std::abs(ours - chrono) > 1e-9)
            throw std::runtime_error("TimeRecToDateTime and chrono disagree");
    }
    for (const double serial : Serials())  // "%.2f" may differ on ties, never by more
        if (std::abs(std::strtod(conversion::FormatSerial(serial, ".").c_str(), nullptr) -
                     std::strtod(SnprintfSerial(serial).c_str(), nullptr)) > 0.0100001)
            throw std::runtime_error("FormatSerial and %.2f disagree");
}

template <typename Input, typename Function>
void RunOver(benchmark::State &state, const std::vector<Input> &inputs, Function function) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(function(inputs[i]));
        i = (i + 1) & (kInputs - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FieldTextToInt(benchmark::State &state) {
    RunOver(state, FieldTexts(), [](const std::string &t) { return conversion::FieldTextToInt(t); });
}
void BM_from_chars(benchmark::State &state) { RunOver(state, FieldTexts(), FromChars); }

void BM_FormatSerial(benchmark::State &state) {
    RunOver(state, Serials(), [](double v) { return conversion::FormatSerial(v, "."); });
}
void BM_snprintf(benchmark::State &state) { RunOver(state, Serials(), SnprintfSerial); }

void BM_TimeRecToDateTime(benchmark::State &state) {
    RunOver(state, Records(), [](const TTimeRec &rec) { return conversion::TimeRecToDateTime(rec); });
}
void BM_chrono(benchmark::State &state) { RunOver(state, Records(), ChronoSerial); }

template <typename Input, typename Function>
void RunInZone(benchmark::State &state, const Zone &zone, const std::vector<Input> &inputs, Function function) {
    UseZone(zone);
    RunOver(state, inputs, function);
}

// The time library pairs, one per zone, registered back to back.
void RegisterTimeLibraryPairs() {
    for (const Zone &zone : kZones) {
        const std::string suffix = std::string("/") + zone.name;
        benchmark::RegisterBenchmark(("BM_cmktime" + suffix).c_str(), [&zone](benchmark::State &state) {
            RunInZone(state, zone, LocalRecords(), CMkTime);
        });
        benchmark::RegisterBenchmark(("BM_mktime" + suffix).c_str(), [&zone](benchmark::State &state) {
            RunInZone(state, zone, LocalRecords(), MkTime);
        });
        benchmark::RegisterBenchmark(("BM_clocaltime" + suffix).c_str(), [&zone](benchmark::State &state) {
            RunInZone(state, zone, TimeVals(), CLocalTime);
        });
        benchmark::RegisterBenchmark(("BM_localtime" + suffix).c_str(), [&zone](benchmark::State &state) {
            RunInZone(state, zone, TimeVals(), LocalTime);
        });
    }
    benchmark::RegisterBenchmark("BM_cgmtime", [](benchmark::State &state) { RunOver(state, TimeVals(), CGmTime); });
    benchmark::RegisterBenchmark("BM_gmtime", [](benchmark::State &state) { RunOver(state, TimeVals(), GmTime); });
}

struct Pair {
    const char *ours;
    const char *standard;
    double goal;  // largest acceptable ratio, 0 when there is none
};

// Benchmarks are registered in pairs so that each pair runs back to back.
constexpr Pair kPairs[] = {
    {"FieldTextToInt", "from_chars", 1.5},
    {"FormatSerial", "snprintf", 1.0},
    {"TimeRecToDateTime", "chrono", 0.0},
    {"cmktime/UTC", "mktime/UTC", 1.15},
    {"cmktime/EST5EDT", "mktime/EST5EDT", 1.15},
    {"clocaltime/UTC", "localtime/UTC", 1.15},
    {"clocaltime/EST5EDT", "localtime/EST5EDT", 1.15},
    {"cgmtime", "gmtime", 1.15},
};

// The report that --benchmark_format asks for, passed through unchanged, plus
// the time per call of each benchmark for the ratios. The goal holds for real
// time: under Wine the thread's CPU time misses most of a local time
// conversion (about 0.2 of 1.9 microseconds). The CPU time ratio follows, as
// the steadier figure on a machine busy with other work.
class CollectingReporter : public benchmark::BenchmarkReporter {
public:
    explicit CollectingReporter(std::unique_ptr<benchmark::BenchmarkReporter> report) : report_(std::move(report)) {}

    bool ReportContext(const Context &context) override { return report_->ReportContext(context); }
    void Finalize() override { report_->Finalize(); }

    void ReportRuns(const std::vector<Run> &runs) override {
        report_->ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred) continue;
            // With repetitions the median stands for the benchmark; without, the one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = run.run_name.function_name;
            if (!median && medians_.count(name)) continue;
            if (median) medians_.insert(name);
            nanoseconds_[name] = {run.GetAdjustedRealTime() * TimeUnitFactor(run.time_unit),
                                  run.GetAdjustedCPUTime() * TimeUnitFactor(run.time_unit)};
        }
    }

    void PrintRatios(std::FILE *out) const {
        std::fprintf(out, "\n");
        for (const Pair &pair : kPairs) {
            const auto ours = nanoseconds_.find(std::string("BM_") + pair.ours);
            const auto standard = nanoseconds_.find(std::string("BM_") + pair.standard);
            if (ours == nanoseconds_.end() || standard == nanoseconds_.end()) continue;  // filtered out
            const double ratio = ours->second.real / standard->second.real;
            std::fprintf(out, "ratio %s/%s: %.2f (%.1f ns / %.1f ns)", pair.ours, pair.standard, ratio,
                         ours->second.real, standard->second.real);
            if (pair.goal > 0)
                std::fprintf(out, ", goal at most %.2f: %s", pair.goal, ratio <= pair.goal ? "met" : "MISSED");
            std::fprintf(out, "; by CPU time %.2f\n", ours->second.cpu / standard->second.cpu);
        }
    }

private:
    static double TimeUnitFactor(benchmark::TimeUnit unit) {  // to nanoseconds
        switch (unit) {
            case benchmark::kNanosecond: return 1.0;
            case benchmark::kMicrosecond: return 1e3;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kSecond: return 1e9;
        }
        return 1.0;
    }

    std::unique_ptr<benchmark::BenchmarkReporter> report_;
    struct Nanoseconds {
        double real;
        double cpu;
    };
    std::map<std::string, Nanoseconds> nanoseconds_;
    std::set<std::string> medians_;
};

}  // namespace

BENCHMARK(BM_FieldTextToInt);
BENCHMARK(BM_from_chars);
BENCHMARK(BM_FormatSerial);
BENCHMARK(BM_snprintf);
BENCHMARK(BM_TimeRecToDateTime);
BENCHMARK(BM_chrono);

// The value of --benchmark_format=..., read before the library takes its flags.
std::string_view FormatFlag(int argc, char **argv) {
    constexpr std::string_view flag = "--benchmark_format=";
    std::string_view format = "console";
    for (int i = 1; i < argc; ++i)
        if (const std::string_view arg = argv[i]; arg.substr(0, flag.size()) == flag) format = arg.substr(flag.size());
    return format;
}

int main(int argc, char **argv) {
    const std::string_view format = FormatFlag(argc, argv);
    RegisterTimeLibraryPairs();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::unique_ptr<benchmark::BenchmarkReporter> report;
    if (format == "json") {
        report = std::make_unique<benchmark::JSONReporter>();
    } else if (format == "console") {
        // Colour only on a terminal, so that a log or a pipe gets plain text.
        report = std::make_unique<benchmark::ConsoleReporter>(isatty(fileno(stdout))
                                                                  ? benchmark::ConsoleReporter::OO_ColorTabular
                                                                  : benchmark::ConsoleReporter::OO_Tabular);
    } else {
        std::fprintf(stderr, "--benchmark_format '%.*s': console or json (csv is deprecated)\n",
                     static_cast<int>(format.size()), format.data());
        return 1;
    }
    CheckPairsAgree();
    CollectingReporter reporter(std::move(report));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(format == "console" ? stdout : stderr);
    benchmark::Shutdown();
    return 0;
}
