/*
 * Turns the command line into a sweep of a time library or the explanation of one time, and prints
 * what comes back. The parser stores the option texts in one shared object, so options must be
 * declared and parsed before RunCheck or RunExplain reads them. Those two convert the texts, pick
 * the reference and the library, and stop at the first bad value with one error line and
 * kUsageError. During a sweep the Printer receives differences, failures and progress as they
 * come, and the summary follows once the sweep has returned. Results go to standard output, errors
 * and progress to standard error.
 */
#include "CheckCommands.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <set>
#include <thread>

#include "CheckFormat.h"
#include "Exception.h"
#include "IntegerText.h"
#include "System.h"

namespace cli {

namespace {

// The options of check and explain as given; read when the command runs,
// so that a wrong value is said in the program's own words.
struct CheckWords {
    std::string library;
    std::string reference = "cctz";
    std::string zones;
    std::string seed = "1";
    std::string count;
    std::string maxDifferences = "10";
    std::string jobs;
    std::string shard = "1/1";
    bool exhaustive = false;
    bool strict = false;
};
// Shared by both commands. The parser keeps references to these members and fills them while
// parsing, so the object must outlive it, which static storage ensures.
CheckWords words;

void DeclareCommon(CLI::App &parser) {
    parser.add_option("--library", words.library, "Check the shared library at PATH (its cmktime, clocaltime and "
                                                  "cgmtime) instead of Quilvex")
        ->type_name("PATH");
    parser.add_option("--reference", words.reference,
                      "cctz: CCTZ's reading of the zone data (the default); libc: the platform's C library")
        ->type_name("cctz|libc");
}

void DeclareCheck(CLI::App &parser, std::vector<std::string> &) {
    DeclareCommon(parser);
    parser.add_option("--zones", words.zones, "The zones, comma-separated, or all (the default: the zone in effect)")
        ->type_name("LIST|all");
    parser.add_option("--seed", words.seed, "The random records' seed (1)")->type_name("N");
    parser.add_option("--count", words.count, "Random records a zone, of each call (10000)")->type_name("N");
    parser.add_flag("--exhaustive", words.exhaustive, "Every 32-bit time value through localtime and gmtime too");
    parser.add_flag("--strict", words.strict, "Only the C library's own choice where the rule allows more than one");
    parser.add_option("--max-differences", words.maxDifferences, "Differences shown a zone; all are counted (10)")
        ->type_name("N");
    parser.add_option("--jobs", words.jobs, "Worker processes at a time (the cores)")->type_name("N");
    parser.add_option("--shard", words.shard, "Check the K-th of N parts of the run")->type_name("K/N");
}

void DeclareExplain(CLI::App &parser, std::vector<std::string> &operands) {
    DeclareCommon(parser);
    // The range covers both forms together: seven words for mktime with its six fields, two for
    // localtime. RunExplain checks the exact count, so three words pass here and are refused
    // there.
    parser.add_option("WHAT", operands, "mktime MONTH DAY YEAR HOUR MIN SEC, or localtime TIME_T")
        ->expected(1, 7)
        ->required();
}

// Returns the exit status so that a caller can print the reason and leave in one statement.
int Refuse(const std::string &why) {
    std::string text;
    AppendErrorLine(text, 0, why);
    std::fwrite(text.data(), 1, text.size(), stderr);
    return kUsageError;
}

// The whole text must be one decimal number of at least LEAST. "12x" stops before the end, "-1"
// fails because an unsigned value takes no sign, and a number beyond 64 bits gives an error; each
// is refused.
bool Number(const std::string &text, std::uint64_t &value, std::uint64_t least) {
    const char *end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && !text.empty() && value >= least;
}

// Nullopt comes with the reason in WHY, which the caller passes to Refuse.
std::optional<check::ReferenceKind> Reference(std::string &why) {
    if (words.reference == "libc") return check::ReferenceKind::Libc;
    if (words.reference != "cctz") {
        why = "--reference takes cctz or libc, not '" + Shown(words.reference) + "'";
        return std::nullopt;
    }
    if (!check::HaveCctz()) {
        why = "this build has no CCTZ: --reference libc";
        return std::nullopt;
    }
    // Before any worker starts, which then finds it loaded.
    if (!check::LoadCctzModule(why)) return std::nullopt;
    return check::ReferenceKind::Cctz;
}

// Without --library the built-in Quilvex is checked; a path that cannot be bound gives nullopt and
// the reason in WHY.
std::optional<check::Library> Library(std::string &why) {
    if (words.library.empty()) return check::Quilvex();
    return check::BindLibrary(words.library, why);
}

// A zone given as an option goes before the one in effect.
std::string ZoneOf(const Options &options) { return options.zone ? *options.zone : check::ZoneInEffect(); }

void Write(const std::string &text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// Keeps two pieces of state between calls: the failures already said, and whether a progress line
// now stands on the terminal and must be wiped before other text.
class Printer : public check::Observer {
public:
    Printer(Style style, bool progress) : style_(style), progress_(progress) {}
    void OnDifference(const check::Difference &difference, const std::string &zone) override {
        std::string text;
        AppendDifference(text, style_, difference, zone);
        Write(text);
    }
    void OnFailure(const std::string &zone, const std::string &why) override {
        // Every part of a zone fails alike: one line says it.
        if (!said_.insert(zone + '\n' + why).second) return;
        // The progress line has no line end, so without this the error would be written on from
        // it.
        ClearProgress();
        std::string text;
        // A failure that belongs to no zone comes with an empty name and is printed without a
        // prefix.
        AppendErrorLine(text, 0, zone.empty() ? why : zone + ": " + why);
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
    void OnProgress(const check::Progress &progress) override {
        if (!progress_) return;
        std::string text;
        AppendProgress(text, progress);
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
        shown_ = true;
    }
    // Returns to the first column and erases to the end of the line. It writes nothing unless
    // progress was shown, so no escape codes reach a redirected standard error.
    void ClearProgress() {
        if (shown_) std::fputs("\r\x1b[K", stderr);
        shown_ = false;
    }

private:
    Style style_;
    bool progress_;
    bool shown_ = false;
    std::set<std::string> said_;
};

int RunCheck(const Options &options) {
    check::SweepOptions sweep;
    std::string why;
    const std::optional<check::ReferenceKind> reference = Reference(why);
    if (!reference) return Refuse(why);
    sweep.reference = *reference;
    // hardware_concurrency may return 0 when the number of cores is unknown; the maximum keeps at
    // least one job.
    std::uint64_t jobs = std::max(1u, std::thread::hardware_concurrency()), shard = 1, shards = 1;
    if (!Number(words.seed, sweep.seed, 0)) return Refuse("--seed takes a whole number");
    // An empty text leaves the default count of SweepOptions in place.
    if (!words.count.empty() && (!Number(words.count, sweep.count, 0) || sweep.count > 1000000000000u))
        return Refuse("--count takes a whole number up to 10^12");
    if (!Number(words.maxDifferences, sweep.maxDifferences, 0))
        return Refuse("--max-differences takes a whole number");
    if (!words.jobs.empty() && (!Number(words.jobs, jobs, 1) || jobs > 4096))
        return Refuse("--jobs takes a number from 1 to 4096");
    const std::size_t slash = words.shard.find('/');
    // The order matters: the slash must be found before the text is cut at it, and both numbers
    // read before they are compared. "2/5" gives shard 2 of 5; "6/5" is refused because K exceeds
    // N, and "1/2/3" because "2/3" is no whole number.
    if (slash == std::string::npos || !Number(words.shard.substr(0, slash), shard, 1) ||
        !Number(words.shard.substr(slash + 1), shards, 1) || shard > shards || shards > 1000000)
        return Refuse("--shard takes K/N, the K-th of N parts (1 <= K <= N)");
    sweep.jobs = static_cast<unsigned>(jobs);
    sweep.shard = static_cast<unsigned>(shard);
    sweep.shards = static_cast<unsigned>(shards);
    sweep.exhaustive = words.exhaustive;
    sweep.strict = words.strict;

    if (words.zones == "all") {
        sweep.zones = check::AllZones();
        if (sweep.zones.empty()) return Refuse("--zones all: no zone data (tzdata.zi) to list the zones");
    } else if (words.zones.empty()) {
        sweep.zones = {ZoneOf(options)};
    } else {
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = words.zones.find(',', from);
            // At the last name comma is npos, so the length is larger than what remains and substr
            // takes the rest of the text.
            const std::string zone = words.zones.substr(from, comma - from);
            // Each name is tried before the sweep starts, so one bad name at the end of the list
            // stops the run before any zone is checked.
            if (!system::UseZone(zone))
                return Refuse("--zones: '" + Shown(zone) + "' is no time zone (a name of the zone data, such as "
                                                           "America/New_York, or a TZ rule)");
            sweep.zones.push_back(zone);
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
    }

    const std::optional<check::Library> library = Library(why);
    if (!library) return Refuse(why);
    const Style style = options.json ? Style::Json : Style::Words;
    Printer printer(style, system::StandardErrorIsATerminal());
    const check::Summary summary = check::Sweep(sweep, *library, printer);
    // Wipes the last progress line, so that the summary does not start behind it when both streams
    // share a terminal.
    printer.ClearProgress();
    std::string text;
    AppendSummary(text, style, summary,
                  {library->name, check::Name(sweep.reference), check::ZoneDataVersion(), sweep.seed,
                   sweep.maxDifferences});
    Write(text);
    // Failures go before differences: a run with three differences and one part not checked
    // returns kUsageError, because its result is incomplete.
    if (summary.failures > 0) return kUsageError;
    return summary.counts.differences > 0 ? kFailed : kSucceeded;
}

int RunExplain(const Options &options) {
    const std::vector<std::string> &what = options.operands;
    const bool mktime = what.front() == "mktime";
    if (!mktime && what.front() != "localtime")
        return Refuse("explain takes mktime MONTH DAY YEAR HOUR MIN SEC or localtime TIME_T, not '" +
                      Shown(what.front()) + "'");
    if (mktime && what.size() != 7) return Refuse("explain mktime needs MONTH DAY YEAR HOUR MIN SEC");
    if (!mktime && what.size() != 2) return Refuse("explain localtime needs one time value (TIME_T)");
    std::int32_t values[6] = {};
    try {
        // The first operand is the command word, so operand i goes to values[i - 1]: the month, or
        // the single time value of localtime, lands in values[0]. A text that is no valid field
        // throws, and its message becomes the refusal.
        for (std::size_t i = 1; i < what.size(); ++i) values[i - 1] = conversion::FieldTextToInt(what[i]);
    } catch (const platform::Exception &error) {
        return Refuse(error.Message());
    }
    std::string why;
    const std::optional<check::ReferenceKind> reference = Reference(why);
    if (!reference) return Refuse(why);
    const std::optional<check::Library> library = Library(why);
    if (!library) return Refuse(why);
    const std::string name = ZoneOf(options);
    const std::optional<check::Zone> zone = check::Zone::Load(*reference, name, why);
    if (!zone) return Refuse(Shown(name) + ": " + why);
    const Style style = options.json ? Style::Json : Style::Words;
    std::string text;
    if (mktime) {
        // The operands carry no IsDst; the explanation shows the library's answers for -1, 0 and 1
        // instead.
        TTimeRec fields{};
        fields.Mon = values[0];
        fields.MDay = values[1];
        fields.Year = values[2];
        fields.Hour = values[3];
        fields.Min = values[4];
        fields.Sec = values[5];
        AppendExplanation(text, style, check::ExplainMkTime(*zone, *library, fields));
    } else {
        AppendExplanation(text, style, check::ExplainLocalTime(*zone, *library, values[0]));
    }
    Write(text);
    // Success means that the explanation was written; a library answer that is not allowed does
    // not change the status.
    return kSucceeded;
}

}  // namespace

const Subcommand kCheckCommand{"check", "Check a time library against the zone reference in every zone asked for",
                               "[--library PATH] [--reference cctz|libc] [--zones LIST|all] [...]", DeclareCheck,
                               "takes no operands (its options only)", "", RunCheck};
const Subcommand kExplainCommand{"explain", "Explain a local time (mktime) or a time value (localtime) in the zone",
                                 "mktime MONTH DAY YEAR HOUR MIN SEC | localtime TIME_T", DeclareExplain,
                                 "takes mktime MONTH DAY YEAR HOUR MIN SEC or localtime TIME_T",
                                 "needs mktime MONTH DAY YEAR HOUR MIN SEC or localtime TIME_T", RunExplain};

}  // namespace cli
