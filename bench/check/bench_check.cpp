// One worker's work on one zone's records (the changes, the ends and 20000
// random records of each call), side by side: the library's calls alone, and
// the same calls checked against the reference. Goal: the checked rate at
// least 0.7 times the bare one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Compare.h"
#include "Records.h"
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

BENCHMARK_CAPTURE(BareCalls, NewYork, "America/New_York")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Checked, NewYork, "America/New_York")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareCalls, Tokyo, "Asia/Tokyo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Checked, Tokyo, "Asia/Tokyo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareCalls, LordHowe, "Australia/Lord_Howe")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Checked, LordHowe, "Australia/Lord_Howe")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
