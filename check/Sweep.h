// A run of check: the units of the zones asked for, each in a worker process
// of its own (the C library keeps one zone a process), --jobs at a time. A
// call that crashes its worker or does not return is a difference on that
// record; a new worker takes over after it, and nothing checked is lost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Compare.h"
#include "Library.h"
#include "Zone.h"

namespace check {

struct SweepOptions {
    ReferenceKind reference = ReferenceKind::Cctz;
    std::vector<std::string> zones;
    std::uint64_t seed = 1;
    std::uint64_t count = 10000;
    bool exhaustive = false;
    bool strict = false;
    std::uint64_t maxDifferences = 10;  // shown a zone; all are counted
    unsigned jobs = 1;
    unsigned shard = 1;   // this run checks the shard-th of shards parts
    unsigned shards = 1;
    double timeLimit = 5.0;  // seconds a call may take
};

struct Progress {
    std::size_t zonesDone = 0;  // zones whose every unit is done
    std::size_t zones = 0;
    std::size_t unitsDone = 0;  // the workers' tasks: units, the last ones cut in pieces
    std::size_t units = 0;
    std::uint64_t records = 0;
    std::uint64_t differences = 0;
    double seconds = 0;
};

class Observer {
public:
    virtual ~Observer() = default;
    virtual void OnDifference(const Difference &difference, const std::string &zone) = 0;
    virtual void OnProgress(const Progress &) {}
    // A zone the reference cannot read, or a worker that failed outside the library.
    virtual void OnFailure(const std::string &zone, const std::string &why) = 0;
};

struct Summary {
    std::size_t zones = 0;
    Counts counts;
    std::size_t failures = 0;  // units that could not be checked
    double seconds = 0;
};

// The name shown for gmtime's units.
inline constexpr const char *kGmtimeZone = "UTC (gmtime)";

Summary Sweep(const SweepOptions &options, const Library &library, Observer &observer);

#if defined(_WIN32)
// Windows starts the program itself as a worker with this one argument; the
// program's main hands it to RunWorker, which reads its task from standard
// input, sends its messages on standard output and returns no more.
inline constexpr const wchar_t *kWorkerArgument = L"--check-worker";
inline constexpr const char *kWorkerArgumentText = "--check-worker";
int RunWorker();
#endif

// One unit in this process, from record `from` on; a crash here is the
// caller's. Used by the workers and by the tests.
Counts CheckUnit(const SweepOptions &options, const Library &library, const Unit &unit, std::uint64_t from,
                 Observer &observer);

}  // namespace check
