// One worker's work on one zone's records (the changes, the ends and 20000
// random records of each call), side by side: the library's calls alone, the
// same calls checked against the reference, and the worker's whole loop over
// the same records (the zone read, each record made and watched); and for
// --exhaustive, 2^20 time values through localtime alone and in the worker's
// loop. Goal: the checked rates at least 0.7 times the bare ones.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Compare.h"
#include "Records.h"
#include "Sweep.h"
#include "Zone.h"

namespace {

using namespace check;

constexpr std::uint64_t kRandom = 20000;

struct ZoneRecords {
    Zone zone;
    std::vector<Record> records;
};

const ZoneRecords &RecordsOf(const char *name) {
    static std::vector<std::pair<std::string, ZoneRecords *>> made;
    for (const auto &[zoneName, records] : made)
        if (zoneName == name) return *records;
    std::string why;
#if defined(CCTZ_MODULE)
    UseCctzModule(CCTZ_MODULE);  // the build tree's, which this program does not lie beside
#endif
    setenv("TZ", name, 1);
    tzset();
    auto *records = new ZoneRecords{*Zone::Load(HaveCctz() ? ReferenceKind::Cctz : ReferenceKind::Libc, name, why), {}};
    records->records = EdgeRecords(&records->zone, FirstTimeValue());
    for (std::uint64_t i = 0; i < 2 * kRandom; ++i) records->records.push_back(RandomRecord(1, i, kRandom, false));
    made.emplace_back(name, records);
    return *records;
}

void Use(benchmark::State &state, const char *zone) {
    setenv("TZ", zone, 1);
    tzset();
    state.SetLabel(zone);
}

void BareCalls(benchmark::State &state, const char *zone) {
    const ZoneRecords &records = RecordsOf(zone);
    Use(state, zone);
    const Library library = Quilvex();
    for (auto _ : state) {
        for (const Record &record : records.records) {
            TTimeRec rec = record.rec;
            std::int32_t timeVal = record.timeVal;
            const Library::Operation operation = record.call == Call::MkTime ? library.mktime : library.localtime;
            benchmark::DoNotOptimize(operation(&rec, &timeVal));
            benchmark::DoNotOptimize(rec);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records.records.size()));
}

void Checked(benchmark::State &state, const char *zone) {
    const ZoneRecords &records = RecordsOf(zone);
    Use(state, zone);
    const Library library = Quilvex();
    const Checker checker(library, &records.zone, 0, RuleOptions{false, FirstTimeValue()});
    Counts counts;
    for (auto _ : state)
        for (const Record &record : records.records) benchmark::DoNotOptimize(checker.Check(record, counts));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records.records.size()));
}

// Nothing the worker finds is kept: the library has no fault.
struct Unseen : Observer {
    void OnDifference(const Difference &, const std::string &) override {}
    void OnFailure(const std::string &, const std::string &) override {}
};

SweepOptions OneZone(const char *zone) {
    SweepOptions options;
    options.zones = {zone};
    options.seed = 1;
    options.count = kRandom;
    return options;
}

// The two units a worker checks for the zone with these records: the changes
// and ends, and the random records.
void Worker(benchmark::State &state, const char *zone) {
    const std::uint64_t size = RecordsOf(zone).records.size();
    state.SetLabel(zone);
    const SweepOptions options = OneZone(zone);
    const Library library = Quilvex();
    Unseen unseen;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckUnit(options, library, Unit{0, Part::Edges, 0, 0}, 0, unseen));
        benchmark::DoNotOptimize(CheckUnit(options, library, Unit{0, Part::Random, 0, 2 * kRandom}, 0, unseen));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// --exhaustive's records, here twelve days' time values from 1 January 2021
// on: between two changes, as most of the range is.
constexpr std::int64_t kRangeFirst = 1609459200;
constexpr std::uint64_t kRangeSize = std::uint64_t{1} << 20;

void BareRange(benchmark::State &state, const char *zone) {
    Use(state, zone);
    const Library library = Quilvex();
    for (auto _ : state) {
        for (std::uint64_t i = 0; i < kRangeSize; ++i) {
            TTimeRec rec{};
            std::int32_t timeVal = static_cast<std::int32_t>(kRangeFirst + static_cast<std::int64_t>(i));
            benchmark::DoNotOptimize(library.localtime(&rec, &timeVal));
            benchmark::DoNotOptimize(rec);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRangeSize));
}

void WorkerRange(benchmark::State &state, const char *zone) {
    RecordsOf(zone);  // the CCTZ module named, as for the others
    state.SetLabel(zone);
    const SweepOptions options = OneZone(zone);
    const Library library = Quilvex();
    Unseen unseen;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CheckUnit(options, library, Unit{0, Part::Range, kRangeFirst, kRangeSize}, 0, unseen));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRangeSize));
}

BENCHMARK_CAPTURE(BareCalls, NewYork, "America/New_York")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Checked, NewYork, "America/New_York")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Worker, NewYork, "America/New_York")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareCalls, Tokyo, "Asia/Tokyo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Checked, Tokyo, "Asia/Tokyo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Worker, Tokyo, "Asia/Tokyo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareCalls, LordHowe, "Australia/Lord_Howe")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Checked, LordHowe, "Australia/Lord_Howe")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Worker, LordHowe, "Australia/Lord_Howe")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareRange, NewYork, "America/New_York")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorkerRange, NewYork, "America/New_York")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
