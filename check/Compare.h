// One record through the library and against the rule: the difference, if
// any, as a plain record that a worker sends to the sweep as it stands.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "Kinds.h"
#include "Library.h"
#include "Records.h"
#include "Rule.h"
#include "Zone.h"

namespace check {

inline constexpr int kMaxAllowed = 3;

struct Difference {
    std::uint32_t zone = 0;  // the run's zone index, or kGmtime
    Call call = Call::LocalTime;
    DifferenceKind kind = DifferenceKind::WrongFields;
    LocalKind local = LocalKind::Unique;
    Record input;
    // The library's answer: its result, the record and time value after the call.
    std::int32_t result = 0;
    TTimeRec output{};
    std::int32_t outputTime = 0;
    // The allowed answers; none when it must answer 0 and write nothing.
    std::uint8_t allowedCount = 0;
    bool mayRefuse = false;  // 0 (nothing written) is allowed too
    std::int32_t allowedTime[kMaxAllowed]{};
    TTimeRec allowedFields[kMaxAllowed]{};
};

struct Counts {
    std::uint64_t records = 0;
    std::uint64_t differences = 0;
    std::uint64_t choices[kChoices]{};
    void Add(const Counts &other);
};

class Checker {
public:
    // zone is null for gmtime's records.
    Checker(const Library &library, const Zone *zone, std::uint32_t zoneIndex, RuleOptions options)
        : library_(library), zone_(zone), zoneIndex_(zoneIndex), options_(options) {}

    std::optional<Difference> Check(const Record &record, Counts &counts) const;

    // The allowed answers without calling the library.
    Difference Expect(const Record &record) const;

private:
    const Library &library_;
    const Zone *zone_;
    std::uint32_t zoneIndex_;
    RuleOptions options_;
};

// All nine fields alike; inline, since every record is compared so.
inline bool SameFields(const TTimeRec &a, const TTimeRec &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace check
