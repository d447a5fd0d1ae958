// A zone as the reference sees it: the periods of one offset between its
// changes, read once from the reference (CCTZ or the platform's C library)
// over the 32-bit range and some years either side. Between two changes every
// answer is calendar arithmetic on a fixed offset. A zone is used by one
// thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Civil.h"
#include "Kinds.h"
#include "quilvex.h"

namespace check {

enum class ReferenceKind : std::uint8_t { Cctz, Libc };
const char *Name(ReferenceKind reference);

// Whether this build has CCTZ (the Windows and web builds have not).
bool HaveCctz();

// CCTZ is read through a module of its own, loaded when a zone is first
// read with it: the program's other commands start without it. The module is
// found by one path relative to the program's file (as installed, and in the
// build tree) unless UseCctzModule names another file first.
void UseCctzModule(std::string path);
// Loads the module once; false and why (one line naming the file) when it
// cannot be loaded or lacks its export, or the build has no CCTZ.
bool LoadCctzModule(std::string &why);

// Where the time values of this system begin: INT32_MIN, or 0 on Windows,
// whose C run-time starts there.
std::int64_t FirstTimeValue();

// The time values the tables cover: the 32-bit range and beyond it the
// distance the IsDst rule probes, with room to spare.
inline constexpr std::int64_t kTableFirst = std::int64_t{INT32_MIN} - 300'000'000;
inline constexpr std::int64_t kTableLast = std::int64_t{INT32_MAX} + 300'000'000;

struct Period {
    std::int64_t start;  // the first instant with this offset (the first period: the table's start)
    std::int32_t offset; // seconds east of UTC
    bool dst;
    std::string abbreviation;
};

// A local time looked up in a zone.
struct Lookup {
    LocalKind kind = LocalKind::Unique;    // unique, skipped or repeated; never out of range here
    std::vector<std::int64_t> candidates;  // the instants with that local time, earliest first
    // The periods either side: of a skipped time, those before and after the
    // change that jumped over it; of a repeated one, those of its first and
    // last candidate; of a unique one, its own.
    std::size_t before = 0;
    std::size_t after = 0;
};

class Zone {
public:
    // The zone NAME of the system's zone data; nullopt and why when it cannot be read.
    static std::optional<Zone> Load(ReferenceKind reference, const std::string &name, std::string &why);

    const std::string &Name() const { return name_; }
    const std::vector<Period> &Periods() const { return periods_; }
    std::size_t IndexAt(std::int64_t t) const;
    const Period &At(std::int64_t t) const { return periods_[IndexAt(t)]; }

    // The nine local fields of the instant t.
    TTimeRec Local(std::int64_t t) const;
    Lookup Find(LocalSeconds local) const;

    // The changes of offset (or of flag or abbreviation) from first to last:
    // indices of the period each begins.
    std::vector<std::size_t> ChangesBetween(std::int64_t first, std::int64_t last) const;

    // A zone from its periods, for tests and for the references' builders.
    Zone(std::string name, std::vector<Period> periods);

private:
    std::string name_;
    std::vector<Period> periods_;
    // The period the last look-up found: the records of a worker mostly
    // follow one another, and the next one is then found without a search.
    mutable std::size_t last_ = 0;
};

// The version of the system's zone data ("2025b"), or "unknown".
std::string ZoneDataVersion();

// Every zone of the system's zone data (the Zone lines of tzdata.zi; its
// links name the same data again).
std::vector<std::string> AllZones();

// The zone in effect: TZ, or "localtime" (the system's) when TZ is not set.
std::string ZoneInEffect();

// Makes NAME the zone the C library converts in ("localtime": the system's).
void UseZone(const std::string &name);

}  // namespace check
