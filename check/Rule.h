// What a correct library answers for each record: the rule that check holds
// every library to, written once (docs/check.md says it in words).
#pragma once

#include <cstdint>
#include <vector>

#include "Kinds.h"
#include "Zone.h"
#include "quilvex.h"

namespace check {

struct Answer {
    std::int64_t t;
    Choice choice;
};

// The answers allowed for one record; none when the library must answer 0
// and write nothing.
struct Expected {
    LocalKind kind = LocalKind::Unique;
    std::vector<Answer> answers;
    // Whether 0 is allowed too: an allowed answer lies outside the range.
    bool mayRefuse = false;
};

struct RuleOptions {
    bool strict = false;                         // only the C library's own choice (glibc's)
    std::int64_t firstTimeValue = INT32_MIN;     // where the system's time values begin
};

// IsDst 0 or 1 without an instant of that flag near: glibc reads the local
// time an hour from the instant of IsDst -1 (earlier for 1, later for 0).
inline constexpr std::int64_t kAssumedShift = 3600;

// glibc's probe for an instant with the daylight saving flag asked for: steps
// of 601200 s (the shortest period of daylight saving time in the zone data
// when glibc's mktime was written) while the distance is below half of the
// longest such period, 457243200 s, plus one step.
inline constexpr std::int64_t kProbeStep = 601200;
inline constexpr std::int64_t kProbeBound = 457243200 / 2 + kProbeStep;

Expected ExpectMkTime(const Zone &zone, const TTimeRec &in, const RuleOptions &options);

// localtime and gmtime: the one answer, or none outside the range.
bool InRange(std::int64_t t, const RuleOptions &options);

}  // namespace check
