// The text of check and explain: a difference, the summary and the progress
// line, and the two explanations, in words or as JSON (one object a line).
// The names of calls, kinds and choices are the checker's (check/Kinds.h).
#pragma once

#include <string>

#include "Explain.h"
#include "Format.h"
#include "Sweep.h"

namespace cli {

// What the summary names besides the sweep's counts.
struct SweepFacts {
    std::string library;
    std::string reference;
    std::string zoneData;
    std::uint64_t seed = 0;
    std::uint64_t maxDifferences = 0;
};

void AppendDifference(std::string &out, Style style, const check::Difference &difference, const std::string &zone);
void AppendSummary(std::string &out, Style style, const check::Summary &summary, const SweepFacts &facts);
// Without its line end: it is written over itself.
void AppendProgress(std::string &out, const check::Progress &progress);
void AppendExplanation(std::string &out, Style style, const check::MkTimeExplanation &explanation);
void AppendExplanation(std::string &out, Style style, const check::LocalTimeExplanation &explanation);

}  // namespace cli
