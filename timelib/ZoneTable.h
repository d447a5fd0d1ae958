// A zone's offsets over the 32-bit range as a table of its changes, read
// from its zone function a part at a time as the search first needs each
// part, so that the search mostly reads a table instead of the C library.
// Each part is made from readings at instants fixed in advance, the same
// whatever is asked and in whatever order, so an answer from the table is
// still a function of the record and the zone alone.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

#include "LocalSearch.h"

namespace quilvex {

class ZoneTable {
public:
    // The zone is read every two days from the range's first second, and
    // each span between two readings that differ is halved down to the
    // change's first second: the search's own premise (no two changes within
    // two days, kOffsetReach) is that such a span holds one change, so the
    // table then gives what the zone function gives at every instant.
    static constexpr std::int64_t kStride = 2 * kOffsetReach;
    // A part is 256 spans, some 17 months: the first call in a zone reads
    // one or two parts (257 readings each), not the whole range.
    static constexpr std::int64_t kPartSpans = 256;
    static constexpr std::int64_t kPartLength = kPartSpans * kStride;
    static constexpr std::int64_t kFirst = INT32_MIN, kLast = INT32_MAX;
    static constexpr std::size_t kParts = static_cast<std::size_t>((kLast - kFirst) / kPartLength + 1);
    // A part with more changes than this (a POSIX rule has at most three in
    // 17 months, the zone data as many) is not held: the zone function is
    // asked directly there, which the table would give anyway.
    static constexpr std::size_t kMostChanges = 4;

    // Forgets every part, for a new zone. A zero-initialised table has none
    // either, so that it can be a thread_local of a library with no C++
    // run-time.
    void Forget() {
        for (Part &part : parts_) part.kind = Kind::Unread;
    }

    // The zone at t in [kFirst, kLast], as zone(t, state) gives it; the part
    // that holds t is read from zone first if it is not yet.
    template <typename Zone>
    bool At(std::int64_t t, ZoneState &state, const Zone &zone) {
        if (t < kFirst || t > kLast) return false;
        Part &part = parts_[static_cast<std::size_t>((t - kFirst) / kPartLength)];
        if (part.kind == Kind::Unread) Read(part, static_cast<std::size_t>(&part - parts_), zone);
        if (part.kind == Kind::Direct) return zone(t, state);
        std::int32_t held = part.start;
        for (std::size_t i = 0; i < part.count && part.at[i] <= t; ++i) held = part.state[i];
        state.offset = held >> 1;
        state.isDst = (held & 1) != 0;
        return true;
    }

private:
    enum class Kind : std::uint8_t { Unread = 0, Held, Direct };
    struct Part {
        Kind kind;
        std::uint8_t count;  // [0, kMostChanges]
        // Each state is the offset times two, plus one for daylight saving time.
        std::int32_t start;  // the state at the part's first second
        std::int32_t at[kMostChanges];
        std::int32_t state[kMostChanges];
    };

    static std::int32_t Packed(const ZoneState &state) {
        return static_cast<std::int32_t>(state.offset * 2 + (state.isDst ? 1 : 0));
    }
    static bool Same(const ZoneState &a, const ZoneState &b) { return a.offset == b.offset && a.isDst == b.isDst; }

    // The part's readings: its first second and every stride after it, the
    // last one the next part's first second (or the range's last).
    template <typename Zone>
    static void Read(Part &part, std::size_t index, const Zone &zone) {
        part.kind = Kind::Direct;
        part.count = 0;
        const std::int64_t begin = kFirst + static_cast<std::int64_t>(index) * kPartLength;
        const std::int64_t end = begin + kPartLength < kLast ? begin + kPartLength : kLast;
        ZoneState before;
        // An offset beyond a day is no zone the search is made for.
        const auto usable = [](const ZoneState &state) {
            return state.offset >= -kOffsetReach && state.offset <= kOffsetReach;
        };
        if (!zone(begin, before) || !usable(before)) return;
        part.start = Packed(before);
        for (std::int64_t at = begin; at < end;) {
            const std::int64_t next = at + kStride < end ? at + kStride : end;
            ZoneState state;
            if (!zone(next, state) || !usable(state)) return;
            if (!Same(state, before)) {
                // The last second with the state before and the first without it.
                std::int64_t low = at, high = next;
                ZoneState highState = state;
                while (high - low > 1) {
                    const std::int64_t middle = low + (high - low) / 2;
                    ZoneState middleState;
                    if (!zone(middle, middleState)) return;
                    if (Same(middleState, before)) {
                        low = middle;
                    } else {
                        high = middle;
                        highState = middleState;
                    }
                }
                // A change at the part's end is the next part's start.
                if (high < end || end == kLast) {
                    if (part.count == kMostChanges || !usable(highState)) return;
                    part.at[part.count] = static_cast<std::int32_t>(high);
                    part.state[part.count] = Packed(highState);
                    ++part.count;
                }
            }
            before = state;
            at = next;
        }
        part.kind = Kind::Held;
    }

    Part parts_[kParts];
};

// A table and the zone function it is read from, as the search asks a zone.
template <typename Zone>
class TableZone {
public:
    TableZone(ZoneTable &table, Zone zone) : table_(table), zone_(zone) {}
    bool operator()(std::int64_t t, ZoneState &state) const { return table_.At(t, state, zone_); }

private:
    ZoneTable &table_;
    Zone zone_;
};

}  // namespace quilvex
