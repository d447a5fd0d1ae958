// cmktime's one search, shared by the three systems: the instant of a local
// calendar time, found from a zone function alone ("the offset and the
// daylight saving flag at instant t") by the rule quilvex.h and cmktime(3)
// state. Nothing is kept between calls, so an answer depends on the record and
// the zone only.
#pragma once

#include <cstdint>

#include "Calendar.h"
#include "quilvex.h"

namespace quilvex {

// The zone at one instant: its offset east of UTC in seconds and whether it
// keeps daylight saving time then.
struct ZoneState {
    std::int64_t offset = 0;
    bool isDst = false;
};

// How far the search looks for an instant with the daylight saving flag asked
// when the local time has none: the C library's own mktime probes in steps of
// the shortest period of one flag in the zone data (601200 s, a week less an
// hour of daylight saving time) out to half the longest such period
// (457243200 s, some fourteen and a half years) plus one step.
inline constexpr std::int64_t kFlagProbeStride = 601200;
inline constexpr std::int64_t kFlagProbeBound = 457243200 / 2 + kFlagProbeStride;

// Zones keep their offsets within a day of UTC (from -12 to +14 hours in the
// zone data over the 32-bit range), so every instant whose local time is L,
// and every change of offset that skips or repeats L, lies within a day of L
// read as UTC. No two changes of a zone's offset there are less than four
// days apart (the closest, 344400 s, Freetown's in 1939): the two days around
// L hold at most one.
inline constexpr std::int64_t kOffsetReach = kSecondsPerDay;

// No instant answers.
inline constexpr std::int64_t kNoInstant = INT64_MIN;

// The instant of local calendar seconds `local` (days since 1970-01-01 times
// 86400 plus the second of the day) with the daylight saving request isDst
// (-1, 0 or 1), among the instants from `first` to the end of the 32-bit
// range; kNoInstant when none answers. `zone(t, state)` gives the zone at
// instant t (called only for t in that span) and false when the system has no
// local time there. On success `found` is the zone at the answer.
template <typename Zone>
std::int64_t FindInstant(std::int64_t local, int isDst, std::int64_t first, const Zone &zone, ZoneState &found) {
    constexpr std::int64_t last = INT32_MAX;
    const auto within = [&](std::int64_t t) { return t >= first && t <= last; };
    const auto clamp = [&](std::int64_t t) { return t < first ? first : (t > last ? last : t); };

    ZoneState before, after;
    if (!zone(clamp(local - kOffsetReach), before) || !zone(clamp(local + kOffsetReach), after)) return kNoInstant;

    // The same zone a day before and a day after: no change between, and the
    // one instant, unless a flag is asked that it does not have.
    if (before.offset == after.offset && before.isDst == after.isDst) {
        const std::int64_t t = local - before.offset;
        if (within(t) && (isDst < 0 || (isDst != 0) == before.isDst)) {
            found = before;
            return t;
        }
    }

    // Each offset read back at the instant it gives for the local time: a
    // candidate when the zone there has that offset. Between the two lies at
    // most one change of offset. Where the change skips the local time, the
    // offset before it gives an instant after it and the offset after it an
    // instant before it, so that each side then reads the zone on the other
    // side of the change, just across it.
    struct Side {
        std::int64_t t;
        ZoneState state;  // the zone at t when read, else the guess
        bool read;
        bool candidate;
    };
    const auto sideOf = [&](const ZoneState &guess) {
        Side side{local - guess.offset, guess, false, false};
        side.read = within(side.t) && zone(side.t, side.state);
        side.candidate = side.read && side.state.offset == guess.offset;
        return side;
    };
    Side early = sideOf(before);
    Side late = after.offset == before.offset ? early : sideOf(after);
    // A skipped time's two sides of the change: the zone just before it and just after it.
    const ZoneState gapBefore = late.read ? late.state : before;
    const ZoneState gapAfter = early.read ? early.state : after;
    if (late.candidate && early.candidate && late.t < early.t) {
        const Side swap = early;
        early = late;
        late = swap;
    }
    const bool skipped = !early.candidate && !late.candidate;

    // IsDst -1: the one instant, the earlier of two, or for a skipped time
    // the local time read with the offset before the change.
    Side chosen = early.candidate ? early : late;
    if (skipped) chosen.t = local - gapBefore.offset;
    const auto answer = [&](std::int64_t t, const ZoneState *known) -> std::int64_t {
        if (!within(t)) return kNoInstant;
        if (known != nullptr) {
            found = *known;
            return t;
        }
        return zone(t, found) ? t : kNoInstant;
    };
    const auto chosenAnswer = [&]() {
        // The skipped time's instant is, with one change near, the one the offset before gave: read already.
        if (skipped) return answer(chosen.t, chosen.t == early.t && early.read ? &early.state : nullptr);
        return answer(chosen.t, &chosen.state);
    };
    if (isDst < 0) return chosenAnswer();

    // A flag asked: the earliest instant with it; for a skipped time the side
    // of the change with it, the side before first; else the offset of the
    // nearest instant with it.
    const bool wanted = isDst != 0;
    for (const Side *side : {&early, &late})
        if (side->candidate && side->state.isDst == wanted) return answer(side->t, &side->state);
    if (skipped) {
        if (gapBefore.isDst == wanted) return answer(local - gapBefore.offset, nullptr);
        if (gapAfter.isDst == wanted) return answer(local - gapAfter.offset, nullptr);
    }
    for (std::int64_t delta = kFlagProbeStride; delta < kFlagProbeBound; delta += kFlagProbeStride)
        for (const std::int64_t probe : {chosen.t - delta, chosen.t + delta}) {
            ZoneState state;
            if (within(probe) && zone(probe, state) && state.isDst == wanted) return answer(local - state.offset, nullptr);
        }
    return chosenAnswer();
}

// cmktime over a zone function: the record carried to a local calendar time,
// its instant found, and the record written back as that instant's local time.
template <typename Zone>
std::int32_t MkTimeBySearch(TTimeRec *rec, std::int32_t *timeVal, std::int64_t first, const Zone &zone) {
    if (rec == nullptr || timeVal == nullptr) return 0;
    std::int64_t local = 0;
    if (!CalendarSeconds(*rec, local)) return 0;
    ZoneState state;
    const std::int64_t t = FindInstant(local, DstRequest(*rec), first, zone, state);
    if (t == kNoInstant) return 0;
    if (t + state.offset == local && IsPlainCalendarTime(*rec)) {
        // The answer's local time is the record as typed: only the weekday, the day of the year and the flag are new.
        FillWeekAndYearDays(*rec, FloorDiv(local, kSecondsPerDay), state.isDst);
    } else {
        FillFromCalendarSeconds(*rec, t + state.offset, state.isDst);
    }
    *timeVal = static_cast<std::int32_t>(t);
    return 1;
}

}  // namespace quilvex
