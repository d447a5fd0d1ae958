// check as its tests drive it, without the command line: faults planted in a
// library over the C library are each found and named, the shards together
// check what one run does, libraries that cannot be bound say why, and
// explain reads New York's spring gap and autumn overlap.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <thread>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Explain.h"
#include "Library.h"
#include "Records.h"
#include "Sweep.h"

namespace {

using namespace check;

#if defined(CCTZ_MODULE)
// The build tree's CCTZ module: this program does not lie where the installed
// layout puts it beside the module.
struct NameCctzModule {
    NameCctzModule() { UseCctzModule(CCTZ_MODULE); }
} name_cctz_module;
#endif

struct Found : Observer {
    std::vector<Difference> differences;
    std::vector<std::string> zones;
    std::vector<std::string> failures;
    void OnDifference(const Difference &difference, const std::string &zone) override {
        differences.push_back(difference);
        zones.push_back(zone);
    }
    void OnFailure(const std::string &zone, const std::string &why) override { failures.push_back(zone + ": " + why); }
};

Library Faulty() {
    std::string why;
    const std::optional<Library> library = BindLibrary(FAULTY_LIBRARY, why);
    if (!library) ADD_FAILURE() << why;
    return library.value_or(Quilvex());
}

SweepOptions Small(std::vector<std::string> zones) {
    SweepOptions options;
    options.zones = std::move(zones);
    options.count = 3000;
    options.seed = 29;
    options.jobs = 4;
    options.maxDifferences = 1000000;
    options.timeLimit = 1.0;
    return options;
}

struct Outcome {
    Summary summary;
    Found found;
};

Outcome Checked(const SweepOptions &options, const char *fault) {
    if (fault != nullptr) setenv("CONVERT_TEST_FAULT", fault, 1);
    else unsetenv("CONVERT_TEST_FAULT");
    Outcome run;
    run.summary = check::Sweep(options, Faulty(), run.found);
    unsetenv("CONVERT_TEST_FAULT");
    return run;
}

const std::vector<std::string> kZones = {"America/New_York", "Europe/London", "Asia/Kathmandu",
                                         "Australia/Lord_Howe"};

// The library with no fault follows the C library, whose choices the rule
// allows: a fault found below is the fault's.
TEST(Check, TheCLibraryPassesInEveryZoneTried) {
    const Outcome run = Checked(Small(kZones), nullptr);
    EXPECT_EQ(run.summary.counts.differences, 0u);
    for (std::size_t i = 0; i < run.found.differences.size() && i < 5; ++i) {
        const Difference &d = run.found.differences[i];
        ADD_FAILURE() << run.found.zones[i] << ' ' << Name(d.call) << ' ' << Name(d.kind) << ' ' << Name(d.local)
                      << " input " << d.input.rec.Year << '-' << d.input.rec.Mon << '-' << d.input.rec.MDay << ' '
                      << d.input.rec.Hour << ':' << d.input.rec.Min << ':' << d.input.rec.Sec << " IsDst "
                      << d.input.rec.IsDst << " time " << d.input.timeVal << " answered " << d.outputTime;
    }
    EXPECT_TRUE(run.found.failures.empty());
    EXPECT_EQ(run.summary.zones, kZones.size());
    EXPECT_GT(run.summary.counts.records, 4 * 2 * 3000u);
    // New York's autumn overlap with IsDst -1: the C library takes the earlier instant.
    EXPECT_GT(run.summary.counts.choices[static_cast<int>(Choice::Earlier)], 0u);
}

struct Planted {
    const char *fault;
    Call call;
    DifferenceKind kind;
    // What else marks the record the fault is about.
    bool (*about)(const Difference &);
};

const Planted kPlanted[] = {
    {"leap-yday", Call::LocalTime, DifferenceKind::WrongFields,
     [](const Difference &d) { return d.output.YDay == d.allowedFields[0].YDay + 1 && d.output.Mon > 2; }},
    {"change-second", Call::LocalTime, DifferenceKind::WrongFields,
     [](const Difference &d) { return d.output.Sec == d.allowedFields[0].Sec; }},
    {"gmtime-1969", Call::GmTime, DifferenceKind::WrongFields, [](const Difference &d) { return d.input.timeVal < 0; }},
    {"gap-quarter", Call::MkTime, DifferenceKind::WrongTimeValue,
     [](const Difference &d) { return d.local == LocalKind::Skipped && d.outputTime - d.allowedTime[0] == 900; }},
    {"month-13", Call::MkTime, DifferenceKind::Refused, [](const Difference &d) { return d.input.rec.Mon == 13; }},
    {"wrap-2038", Call::MkTime, DifferenceKind::AnsweredOutOfRange,
     [](const Difference &d) { return d.local == LocalKind::OutOfRange && d.outputTime < 0; }},
    {"isdst-ignored", Call::MkTime, DifferenceKind::WrongTimeValue,
     [](const Difference &d) { return d.input.rec.IsDst >= 0 && d.local == LocalKind::Unique; }},
    {"crash", Call::LocalTime, DifferenceKind::Crashed, [](const Difference &d) { return d.input.timeVal == -1; }},
    {"hang", Call::LocalTime, DifferenceKind::DidNotReturn, [](const Difference &d) { return d.input.timeVal == 1; }},
};

TEST(Check, FindsAndNamesEveryPlantedFault) {
    const Outcome clean = Checked(Small({"America/New_York"}), nullptr);
    for (const Planted &planted : kPlanted) {
        SCOPED_TRACE(planted.fault);
        SweepOptions options = Small({"America/New_York"});
        // Only the hang waits out its time limit; a crash is given the
        // program's own, as a sanitizer's report of it may take a while.
        if (planted.kind != DifferenceKind::DidNotReturn) options.timeLimit = 5.0;
        const Outcome run = Checked(options, planted.fault);
        EXPECT_GT(run.summary.counts.differences, 0u);
        bool named = false;
        for (const Difference &d : run.found.differences) {
            // Every difference is on the fault's own call.
            EXPECT_EQ(d.call, planted.call) << Name(d.call);
            named = named || (d.call == planted.call && d.kind == planted.kind && planted.about(d));
        }
        EXPECT_TRUE(named);
        // A call that ends its worker loses nothing: every record is still checked.
        EXPECT_EQ(run.summary.counts.records, clean.summary.counts.records);
        EXPECT_TRUE(run.found.failures.empty());
    }
}

// With more than one worker the last units are cut in pieces: a call that
// crashes in the middle of one is that record's difference, and the rest of
// that piece, and of the unit, is checked once, as by one worker alone.
TEST(Check, ACrashInAPieceOfAUnitLosesNothingAndRepeatsNothing) {
    SweepOptions options = Small({"America/New_York"});
    options.jobs = 1;
    const Outcome whole = Checked(options, nullptr);
    options.jobs = 4;
    options.timeLimit = 5.0;  // the crash's, however long a sanitizer's report of it takes
    // New York's random records, 6000, are cut in four: this one is in the second.
    const Record record = RandomRecord(options.seed, 2000, options.count, false);
    ASSERT_EQ(record.call, Call::LocalTime);
    setenv("CONVERT_TEST_FAULT_AT", std::to_string(record.timeVal).c_str(), 1);
    const Outcome cut = Checked(options, "crash");
    unsetenv("CONVERT_TEST_FAULT_AT");
    EXPECT_EQ(cut.summary.counts.records, whole.summary.counts.records);
    ASSERT_EQ(cut.found.differences.size(), 1u);
    EXPECT_EQ(cut.found.differences[0].kind, DifferenceKind::Crashed);
    EXPECT_EQ(cut.found.differences[0].input.timeVal, record.timeVal);
    EXPECT_TRUE(cut.found.failures.empty());
}

// A library that leaves a process of its own running: the sweep ends all
// the same, and that process with it.
TEST(Check, LeavesNothingBehind) {
    const std::string spawned = ::testing::TempDir() + "check_spawned.txt";
    std::remove(spawned.c_str());
    setenv("CONVERT_TEST_SPAWNED", spawned.c_str(), 1);
    const Outcome run = Checked(Small({"America/New_York", "Europe/London"}), "spawn");
    unsetenv("CONVERT_TEST_SPAWNED");
    EXPECT_EQ(run.summary.counts.differences, 0u);
    std::ifstream pids(spawned);
    int pid = 0, count = 0;
    while (pids >> pid) {
        ++count;
        // Gone, or a zombie its new parent has not reaped yet, once the
        // kill has been delivered (on a busy machine that may take a moment).
        const auto state = [pid] {
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string word, name, letter;
            return stat >> word >> name >> letter ? letter : std::string("gone");
        };
        for (int wait = 0; wait < 100 && state() != "gone" && state() != "Z"; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string last = state();
        EXPECT_TRUE(last == "gone" || last == "Z") << "process " << pid << " still runs: " << last;
    }
    EXPECT_EQ(count, 2);  // one a zone's worker that reads time value 0
}

std::string Key(const Difference &d, const std::string &zone) {
    return zone + ' ' + Name(d.call) + ' ' + std::to_string(d.input.timeVal) + ' ' + std::to_string(d.input.rec.Year) +
           '-' + std::to_string(d.input.rec.Mon) + '-' + std::to_string(d.input.rec.MDay) + ' ' +
           std::to_string(d.input.rec.Hour) + ':' + std::to_string(d.input.rec.Min) + ':' +
           std::to_string(d.input.rec.Sec) + ' ' + std::to_string(d.input.rec.IsDst) + ' ' + Name(d.kind);
}

TEST(Check, TheShardsTogetherCheckWhatOneRunDoes) {
    const char *fault = "leap-yday";
    SweepOptions options = Small(kZones);
    const Outcome whole = Checked(options, fault);
    std::multiset<std::string> wholeKeys, shardKeys;
    for (std::size_t i = 0; i < whole.found.differences.size(); ++i)
        wholeKeys.insert(Key(whole.found.differences[i], whole.found.zones[i]));
    std::uint64_t records = 0, differences = 0;
    options.shards = 3;
    for (unsigned shard = 1; shard <= 3; ++shard) {
        options.shard = shard;
        const Outcome part = Checked(options, fault);
        records += part.summary.counts.records;
        differences += part.summary.counts.differences;
        EXPECT_GT(part.summary.counts.records, 0u);
        for (std::size_t i = 0; i < part.found.differences.size(); ++i)
            shardKeys.insert(Key(part.found.differences[i], part.found.zones[i]));
    }
    EXPECT_EQ(records, whole.summary.counts.records);
    EXPECT_EQ(differences, whole.summary.counts.differences);
    EXPECT_GT(differences, 0u);
    EXPECT_EQ(shardKeys, wholeKeys);
}

TEST(Check, TheSameSeedGivesTheSameRecords) {
    SweepOptions options = Small({"Europe/London"});
    const Outcome first = Checked(options, "leap-yday");
    const Outcome again = Checked(options, "leap-yday");
    options.seed = 30;
    const Outcome other = Checked(options, "leap-yday");
    ASSERT_FALSE(first.found.differences.empty());
    std::multiset<std::string> a, b, c;
    for (std::size_t i = 0; i < first.found.differences.size(); ++i) a.insert(Key(first.found.differences[i], ""));
    for (std::size_t i = 0; i < again.found.differences.size(); ++i) b.insert(Key(again.found.differences[i], ""));
    for (std::size_t i = 0; i < other.found.differences.size(); ++i) c.insert(Key(other.found.differences[i], ""));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Check, ALibraryThatCannotBeBoundIsNamed) {
    struct Case {
        std::string path;
        std::string says;
    };
    const Case cases[] = {
        {"/nonexistent/libNoSuch.so", "/nonexistent/libNoSuch.so"},
        {WITHOUT_GMTIME, std::string(WITHOUT_GMTIME) + " has no export cgmtime"},
    };
    for (const Case &c : cases) {
        std::string why;
        EXPECT_FALSE(BindLibrary(c.path, why).has_value()) << c.path;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

TEST(Explain, NewYorksSpringGapAndAutumnOverlap) {
    std::string why;
    const std::optional<Zone> zone = Zone::Load(ReferenceKind::Cctz, "America/New_York", why);
    ASSERT_TRUE(zone) << why;
    setenv("TZ", "America/New_York", 1);
    tzset();
    const Library library = Faulty();

    TTimeRec gap{0, 30, 2, 14, 3, 2021, 0, 0, -1};
    const MkTimeExplanation spring = ExplainMkTime(*zone, library, gap);
    EXPECT_EQ(spring.kind, LocalKind::Skipped);
    ASSERT_TRUE(spring.before && spring.after);
    EXPECT_EQ(spring.before->abbreviation, "EST");
    EXPECT_EQ(spring.after->abbreviation, "EDT");
    EXPECT_TRUE(spring.candidates.empty());
    ASSERT_TRUE(spring.next);
    EXPECT_EQ(spring.next->at, 1615705200);  // 2021-03-14 07:00 UTC
    // IsDst -1 and 0: 03:30 EDT; 1: 01:30 EST.
    EXPECT_EQ(spring.answers[0].timeVal, 1615707000);
    EXPECT_EQ(spring.answers[1].timeVal, 1615707000);
    EXPECT_EQ(spring.answers[2].timeVal, 1615703400);
    for (const LibraryAnswer &answer : spring.answers) EXPECT_TRUE(answer.allowed) << answer.isDst;
    EXPECT_EQ(spring.answers[0].choice, Choice::OffsetBefore);

    TTimeRec overlap{0, 30, 1, 7, 11, 2021, 0, 0, -1};
    const MkTimeExplanation autumn = ExplainMkTime(*zone, library, overlap);
    EXPECT_EQ(autumn.kind, LocalKind::Repeated);
    EXPECT_EQ(autumn.candidates, (std::vector<std::int64_t>{1636263000, 1636266600}));
    EXPECT_EQ(autumn.answers[1].candidate, 1);  // IsDst 0: EST, the later
    EXPECT_EQ(autumn.answers[2].candidate, 0);  // IsDst 1: EDT, the earlier
    for (const LibraryAnswer &answer : autumn.answers) EXPECT_TRUE(answer.allowed) << answer.isDst;

    const LocalTimeExplanation reading = ExplainLocalTime(*zone, library, 1636263000);
    EXPECT_EQ(reading.kind, LocalKind::Repeated);
    EXPECT_EQ(reading.side.abbreviation, "EDT");
    EXPECT_EQ(reading.fields.Hour, 1);
    EXPECT_EQ(reading.fields.IsDst, 1);
    ASSERT_TRUE(reading.next);
    EXPECT_EQ(reading.next->at, 1636264800);  // 06:00 UTC, back to EST
}

}  // namespace
