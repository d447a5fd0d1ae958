// A zone's offsets over the 32-bit range as a table of its changes, read
// once from its zone function, so that the search reads a table instead of
// the C library. The table is made from readings at fixed instants, the same
// whatever is asked later, so an answer from it is still a function of the
// record and the zone alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "LocalSearch.h"

namespace quilvex {

// The table reads the zone every two days and halves each span between two
// readings that differ down to the change's first second: the search's own
// premise (no two changes within two days, kOffsetReach) is that such a span
// holds one change, so the table then gives what the zone function gives at
// every instant.
inline constexpr std::int64_t kTableStride = 2 * kOffsetReach;

// Capacity: the most states it holds (Europe/London has 241 changes over the
// 32-bit range, a POSIX rule with daylight saving two a year, 274), 8 bytes
// each. Zero-initialised it is empty, so that it can be a thread_local of a
// library with no C++ run-time.
template <std::size_t Capacity>
class ZoneTable {
public:
    // Reads the zone function over [first, INT32_MAX] (the span the search
    // asks it for, first a 32-bit time value). False, and the table empty,
    // when a reading fails or the zone has more than Capacity states there.
    template <typename Zone>
    bool Build(std::int64_t first, const Zone &zone) {
        constexpr std::int64_t last = INT32_MAX;
        count_ = 0;
        ZoneState before;
        if (first < INT32_MIN || first > last || !zone(first, before) || !Add(first, before)) return false;
        for (std::int64_t at = first; at < last;) {
            const std::int64_t next = at + kTableStride < last ? at + kTableStride : last;
            ZoneState state;
            if (!zone(next, state)) return Fail();
            if (!Same(state, before)) {
                // The last second with the state before and the first without it.
                std::int64_t low = at, high = next;
                ZoneState highState = state;
                while (high - low > 1) {
                    const std::int64_t middle = low + (high - low) / 2;
                    ZoneState middleState;
                    if (!zone(middle, middleState)) return Fail();
                    if (Same(middleState, before)) {
                        low = middle;
                    } else {
                        high = middle;
                        highState = middleState;
                    }
                }
                if (!Add(high, highState)) return Fail();
            }
            before = state;
            at = next;
        }
        return true;
    }

    // The zone at t, for t in the span it was built for, as the zone function
    // gives it there.
    bool operator()(std::int64_t t, ZoneState &state) const {
        if (count_ == 0 || t < spans_[0].from) return false;
        // The last span that begins at or before t.
        std::size_t low = 0, high = count_;
        while (high - low > 1) {
            const std::size_t middle = low + (high - low) / 2;
            if (spans_[middle].from <= t) low = middle;
            else high = middle;
        }
        state.offset = spans_[low].state >> 1;
        state.isDst = (spans_[low].state & 1) != 0;
        return true;
    }

    // The number of states: 1 for a zone that never changes.
    std::size_t Count() const { return count_; }
    // The first instant of the i-th state (i below Count()).
    std::int64_t From(std::size_t i) const { return spans_[i].from; }

private:
    struct Span {
        std::int32_t from;   // its first instant
        std::int32_t state;  // the offset times two, plus one for daylight saving time
    };

    static bool Same(const ZoneState &a, const ZoneState &b) { return a.offset == b.offset && a.isDst == b.isDst; }

    bool Add(std::int64_t from, const ZoneState &state) {
        // An offset beyond a day is no zone's: the search is not built for it.
        if (count_ == Capacity || state.offset < -kOffsetReach || state.offset > kOffsetReach) return false;
        spans_[count_++] = {static_cast<std::int32_t>(from), static_cast<std::int32_t>(state.offset * 2 + state.isDst)};
        return true;
    }

    bool Fail() {
        count_ = 0;
        return false;
    }

    Span spans_[Capacity];
    std::size_t count_;
};

}  // namespace quilvex
