// What a local time or a time value is in the zone in effect, and what the
// library answers for it: explain's content, printed by convert-test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Kinds.h"
#include "Library.h"
#include "Zone.h"
#include "quilvex.h"

namespace check {

struct Side {
    std::int32_t offset = 0;
    bool dst = false;
    std::string abbreviation;
};

struct Change {
    std::int64_t at = 0;
    Side before;
    Side after;
};

struct LibraryAnswer {
    std::int32_t isDst = 0;       // what the call was given
    std::int32_t result = 0;
    std::int32_t timeVal = 0;
    TTimeRec fields{};
    int candidate = -1;           // which of the candidates it is, or -1
    bool allowed = false;         // whether the rule allows it
    Choice choice = Choice::Only; // which allowed answer it is
};

struct MkTimeExplanation {
    std::string zone;
    TTimeRec normalised{};        // the local time the fields carry to; IsDst -1
    LocalKind kind = LocalKind::Unique;
    std::optional<Side> before;   // either side, when not unique
    std::optional<Side> after;
    std::vector<std::int64_t> candidates;
    LibraryAnswer answers[3];     // IsDst -1, 0 and 1
    std::optional<Change> previous;
    std::optional<Change> next;
};

struct LocalTimeExplanation {
    std::string zone;
    std::int64_t timeVal = 0;
    bool inRange = true;
    TTimeRec fields{};            // the reference's reading
    Side side;
    LocalKind kind = LocalKind::Unique;  // of the local reading
    std::int32_t result = 0;      // the library's answer
    TTimeRec libraryFields{};
    std::optional<Change> previous;
    std::optional<Change> next;
};

// fields: MONTH DAY YEAR HOUR MIN SEC as the window takes them.
MkTimeExplanation ExplainMkTime(const Zone &zone, const Library &library, const TTimeRec &fields);
LocalTimeExplanation ExplainLocalTime(const Zone &zone, const Library &library, std::int32_t timeVal);

}  // namespace check
