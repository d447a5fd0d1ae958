// The records check tries: for each zone the changes of offset and the ends
// of the range, random records (the same in every zone, from the seed), and
// with --exhaustive every time value; gmtime over the same time values once.
// A unit of work is a part of one zone's records, each a pure function of the
// unit and its index, so that a worker that takes over starts anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Kinds.h"
#include "Zone.h"
#include "quilvex.h"

namespace check {

struct Record {
    Call call = Call::LocalTime;
    TTimeRec rec{};          // mktime's input; what the breaking calls find in it before they write
    std::int32_t timeVal = 0; // the breaking calls' input; what mktime finds in it before it writes
};

enum class Part : std::uint8_t {
    Edges,   // the changes of offset and the range's ends
    Random,  // --count random time values and random calendar records
    Range,   // --exhaustive: the time values first to last
};

inline constexpr std::uint32_t kGmtime = UINT32_MAX;  // the zone index of gmtime's units

struct Unit {
    std::uint32_t zone = 0;  // index into the run's zones, or kGmtime
    Part part = Part::Edges;
    std::int64_t first = 0;  // Range: the first time value
    std::uint64_t size = 0;  // Random and Range: how many records
};

// The records of a unit that are not a function of their index alone: the
// zone's changes and the ends. The zone is null for gmtime.
std::vector<Record> EdgeRecords(const Zone *zone, std::int64_t firstTimeValue);

// Random record `index` of `count`: the first count are time values, the
// next count calendar records (mktime), for gmtime time values only.
Record RandomRecord(std::uint64_t seed, std::uint64_t index, std::uint64_t count, bool gmtime);

// The units of a run: every zone's, then gmtime's.
std::vector<Unit> Units(std::size_t zones, std::uint64_t count, bool exhaustive);

}  // namespace check
