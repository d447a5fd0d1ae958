#include "Rule.h"

#include <algorithm>

namespace check {

bool InRange(std::int64_t t, const RuleOptions &options) { return t >= options.firstTimeValue && t <= INT32_MAX; }

namespace {

// The instant nearest to `from`, probing outward in glibc's steps (the
// earlier side first at each distance), that has the flag asked for; its
// offset, or none.
std::optional<std::int32_t> ProbeOffset(const Zone &zone, std::int64_t from, bool dst) {
    // Most zones have no period with the flag near: nothing to probe for.
    const auto &periods = zone.Periods();
    bool any = false;
    for (std::size_t i = zone.IndexAt(from - kProbeBound), last = zone.IndexAt(from + kProbeBound); i <= last && !any;
         ++i)
        any = periods[i].dst == dst;
    if (!any) return std::nullopt;
    for (std::int64_t delta = kProbeStep; delta < kProbeBound; delta += kProbeStep) {
        for (const std::int64_t probe : {from - delta, from + delta}) {
            const Period &period = zone.At(probe);
            if (period.dst == dst) return period.offset;
        }
    }
    return std::nullopt;
}

}  // namespace

Expected ExpectMkTime(const Zone &zone, const TTimeRec &in, const RuleOptions &options) {
    Expected expected;
    const LocalSeconds local = Carry(in);
    const Lookup lookup = zone.Find(local);
    expected.kind = lookup.kind;
    const auto &periods = zone.Periods();
    const std::int64_t readBefore = local - periods[lookup.before].offset;
    const std::int64_t readAfter = local - periods[lookup.after].offset;

    // IsDst -1: the instant, either of two, or the local time read with
    // either side's offset.
    std::vector<Answer> free;
    switch (lookup.kind) {
    case LocalKind::Unique: free = {{lookup.candidates.front(), Choice::Only}}; break;
    case LocalKind::Repeated:
        free = {{lookup.candidates.front(), Choice::Earlier}, {lookup.candidates.back(), Choice::Later}};
        break;
    case LocalKind::Skipped: free = {{readBefore, Choice::OffsetBefore}, {readAfter, Choice::OffsetAfter}}; break;
    case LocalKind::OutOfRange: break;
    }
    const std::int64_t first = free.front().t;  // the strict answer of IsDst -1

    std::vector<Answer> allowed;
    expected.mayRefuse = false;
    if (in.IsDst < 0) {
        allowed = free;
        if (options.strict) allowed.resize(1);
    } else {
        // The rule of cmktime(3), and glibc's answers where they differ.
        const bool dst = in.IsDst > 0;
        std::optional<std::int64_t> rule;
        std::vector<std::int64_t> platform;
        bool platformRefuses = false;
        // Of two instants with the flag, glibc answers either.
        for (const std::int64_t candidate : lookup.candidates) {
            if (!InRange(candidate, options) || zone.At(candidate).dst != dst) continue;
            if (!rule) rule = candidate;
            else platform.push_back(candidate);
        }
        if (!rule && lookup.kind == LocalKind::Skipped) {
            const bool beforeHas = periods[lookup.before].dst == dst, afterHas = periods[lookup.after].dst == dst;
            if (beforeHas) rule = readBefore;
            else if (afterHas) rule = readAfter;
            // A gap with one flag on both sides: glibc refuses that flag, and
            // reads the other with either side's offset (the one it met last).
            if (beforeHas && afterHas) platformRefuses = true;
            if (!beforeHas && !afterHas) platform = {readBefore, readAfter};
        }
        if (!rule) {
            if (const std::optional<std::int32_t> offset = ProbeOffset(zone, first, dst)) {
                rule = local - *offset;
            } else {
                rule = first;
                if (platform.empty()) platform = {first + (dst ? -kAssumedShift : kAssumedShift)};
            }
        }
        std::erase(platform, *rule);
        if (options.strict && (platformRefuses || !platform.empty())) {
            for (const std::int64_t t : platform) allowed.push_back({t, Choice::Platform});
            expected.mayRefuse = platformRefuses;
        } else {
            allowed = {{*rule, platformRefuses || !platform.empty() ? Choice::Rule : Choice::Only}};
            for (const std::int64_t t : platform) allowed.push_back({t, Choice::Platform});
            expected.mayRefuse = platformRefuses;
        }
    }
    for (const Answer &answer : allowed) {
        if (InRange(answer.t, options)) expected.answers.push_back(answer);
        else expected.mayRefuse = true;
    }
    if (expected.answers.empty()) {
        expected.kind = LocalKind::OutOfRange;
        expected.mayRefuse = true;
    }
    return expected;
}

}  // namespace check
