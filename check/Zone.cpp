/*
 * Keeps a time zone as a sorted list of periods, each with a start instant, an offset, a daylight
 * saving flag and an abbreviation, and answers lookups from instants to local time and back. The
 * list comes either from a CCTZ module loaded at run time, which hands over periods through a
 * callback, or from probing the C library's local time and searching for each change. Probing
 * works through the process-wide TZ setting, so loading by libc changes the zone of the whole
 * process. The loaded module's function and path are process-wide too, and the path must be set
 * before the first load. The rest finds the zone names and data version in tzdata.zi.
 */
#include "Zone.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>

#if defined(CONVERT_TEST_HAVE_CCTZ)
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

#include "cctz/CctzModule.h"
#endif

namespace check {

const char *Name(ReferenceKind reference) { return reference == ReferenceKind::Cctz ? "CCTZ" : "libc"; }

bool HaveCctz() {
#if defined(CONVERT_TEST_HAVE_CCTZ)
    return true;
#else
    return false;
#endif
}

// The earliest instant LoadByLibc probes. On Windows it is 0 because ReadLibc reports failure for
// negative times there.
std::int64_t FirstTimeValue() {
#if defined(_WIN32)
    return 0;
#else
    return INT32_MIN;
#endif
}

Zone::Zone(std::string name, std::vector<Period> periods) : name_(std::move(name)), periods_(std::move(periods)) {
    // At least one period must exist: IndexAt searches from begin() + 1 and Find reads periods_[i]
    // without checking for an empty list.
    if (periods_.empty()) periods_.push_back({kTableFirst, 0, false, "UTC"});
}

// Tries the period found last time first, which saves the search when calls move through nearby
// instants. Index 0 also takes instants before its own start, so there is an answer for every t.
std::size_t Zone::IndexAt(std::int64_t t) const {
    const std::size_t hint = last_;
    if ((hint == 0 || t >= periods_[hint].start) && (hint + 1 == periods_.size() || t < periods_[hint + 1].start))
        return hint;
    // Finds the first later period that starts after t and steps back one. With starts 0, 100 and
    // 200, t = 150 stops at index 2 and gives 1; t = 100 also gives 1, as a start belongs to its
    // own period.
    const auto later = std::upper_bound(periods_.begin() + 1, periods_.end(), t,
                                        [](std::int64_t v, const Period &p) { return v < p.start; });
    last_ = static_cast<std::size_t>(later - periods_.begin()) - 1;
    return last_;
}

TTimeRec Zone::Local(std::int64_t t) const {
    const Period &period = At(t);
    return FieldsOf(t + period.offset, period.dst);
}

// Tries each nearby period's offset on the local time and keeps the instants that fall inside that
// same period. If the offset drops from 7200 to 3600 at 1000000, local 1005000 gives 997800 and
// 1001400, both valid, so it is repeated. If it rises from 3600 to 7200 there, the same local time
// gives 1001400 and 997800, each outside its period, so it is skipped.
Lookup Zone::Find(LocalSeconds local) const {
    // No zone is two days from UTC: only the periods that meet those two days
    // either side of the local time can hold one of its instants.
    Lookup lookup;
    const std::size_t first = IndexAt(local - 2 * kDay);
    const std::size_t last = IndexAt(local + 2 * kDay);
    for (std::size_t i = first; i <= last; ++i) {
        const std::int64_t t = local - periods_[i].offset;
        const bool after = i == 0 || t >= periods_[i].start;
        const bool before = i + 1 == periods_.size() || t < periods_[i + 1].start;
        if (after && before) {
            // The first match sets before and each match sets after, so a single candidate leaves
            // both on the same period.
            if (lookup.candidates.empty()) lookup.before = i;
            lookup.after = i;
            lookup.candidates.push_back(t);
        }
    }
    if (lookup.candidates.size() > 1) {
        lookup.kind = LocalKind::Repeated;
    } else if (lookup.candidates.empty()) {
        lookup.kind = LocalKind::Skipped;
        // The change whose jump covers the local time.
        for (std::size_t i = std::max<std::size_t>(first, 1); i <= last; ++i) {
            const std::int64_t from = periods_[i].start + periods_[i - 1].offset;
            const std::int64_t to = periods_[i].start + periods_[i].offset;
            if (local >= from && local < to) {
                lookup.before = i - 1;
                lookup.after = i;
                break;
            }
        }
    }
    return lookup;
}

std::vector<std::size_t> Zone::ChangesBetween(std::int64_t first, std::int64_t last) const {
    std::vector<std::size_t> changes;
    // Period 0 is left out: its start is the table's edge, not a change. Both bounds are
    // inclusive.
    for (std::size_t i = 1; i < periods_.size(); ++i)
        if (periods_[i].start >= first && periods_[i].start <= last) changes.push_back(i);
    return changes;
}

namespace {

#if defined(CONVERT_TEST_HAVE_CCTZ)
// The module's file: set by UseCctzModule, or found beside the program as
// it is installed, by one path relative to the program's own file.
std::string &CctzModulePath() {
    static std::string path;
    return path;
}

ConvertTestCctzPeriods &CctzPeriods() {
    static ConvertTestCctzPeriods periods = nullptr;
    return periods;
}

std::string ModuleBesideProgram() {
    std::string program(4096, '\0');
    const ssize_t size = readlink("/proc/self/exe", program.data(), program.size());
    // readlink cuts a long path without an error and adds no terminator, so a completely filled
    // buffer counts as cut. The relative path then serves as it stands.
    if (size <= 0 || static_cast<std::size_t>(size) >= program.size()) return CONVERT_TEST_CCTZ_MODULE_FROM_BIN;
    program.resize(static_cast<std::size_t>(size));
    // The link read is the program's real file: "bin/.." is its parent.
    const std::filesystem::path module =
        std::filesystem::path(program).parent_path() / CONVERT_TEST_CCTZ_MODULE_FROM_BIN;
    return module.lexically_normal().string();
}

struct Receiver {
    std::vector<Period> periods;
    bool failed = false;
};

// Called from the module: nothing may throw back into it.
int Receive(void *context, std::int64_t start, std::int32_t offset, int dst, const char *abbreviation) {
    auto &receiver = *static_cast<Receiver *>(context);
    try {
        receiver.periods.push_back({start, offset, dst != 0, abbreviation != nullptr ? abbreviation : ""});
        return 0;
    } catch (...) {
        // Remembered on this side, so LoadByCctz rejects a partial list whatever count the module
        // returns.
        receiver.failed = true;
        return 1;
    }
}

std::optional<Zone> LoadByCctz(const std::string &name, std::string &why) {
    // Must come first: CctzPeriods() is null until the module has loaded.
    if (!LoadCctzModule(why)) return std::nullopt;
    Receiver receiver;
    const int given = CctzPeriods()(name.c_str(), kTableFirst, kTableLast, &Receive, &receiver);
    if (given == 0) {
        why = "not a zone of the zone data, which CCTZ reads (--reference libc reads TZ rules too)";
        return std::nullopt;
    }
    if (given < 0 || receiver.failed) {
        why = "CCTZ could not read the zone";
        return std::nullopt;
    }
    return Zone(name, std::move(receiver.periods));
}
#endif

// The platform's C library in this process, with its 64-bit time_t: what a
// zone's period is at t.
struct LibcReading {
    bool ok = false;
    std::int32_t offset = 0;
    bool dst = false;
    std::string abbreviation;
    // Compares the abbreviation and flag as well, so a change that leaves the offset alone still
    // starts a new period.
    bool operator==(const LibcReading &) const = default;
};

LibcReading ReadLibc(std::int64_t t) {
    LibcReading reading;
    std::tm tm{};
#if defined(_WIN32)
    // The 64-bit call: the 32-bit run-time's time_t may be 32 bits wide.
    const __time64_t value = t;
    if (t < 0 || _localtime64_s(&tm, &value) != 0) return reading;
    // The run-time's names of the zone in effect, standard and daylight saving.
    const char *abbreviation = _tzname[tm.tm_isdst > 0 ? 1 : 0];
    reading.abbreviation = abbreviation != nullptr ? abbreviation : "";
#else
    const auto value = static_cast<std::time_t>(t);
    if (localtime_r(&value, &tm) == nullptr) return reading;
    reading.abbreviation = tm.tm_zone != nullptr ? tm.tm_zone : "";
#endif
    // The offset as the reading's calendar seconds less the instant's.
    TTimeRec fields{};
    fields.Year = tm.tm_year + 1900;
    fields.Mon = tm.tm_mon + 1;
    fields.MDay = tm.tm_mday;
    fields.Hour = tm.tm_hour;
    fields.Min = tm.tm_min;
    fields.Sec = tm.tm_sec;
    // For t = 0 in a zone an hour ahead, the fields read 01:00:00 on 1 January 1970, which is 3600
    // seconds, so the offset is 3600.
    reading.offset = static_cast<std::int32_t>(Carry(fields) - t);
    reading.ok = true;
    reading.dst = tm.tm_isdst > 0;
    return reading;
}

// Periods found by reading the C library every six hours (no two changes of
// tzdata's lie closer, and none comes back within them) and halving the
// interval to the second where two readings differ.
Zone LoadByLibc(const std::string &name) {
    UseZone(name);
    constexpr std::int64_t kStep = 6 * 3600;
    const std::int64_t begin = std::max(kTableFirst, FirstTimeValue());
    std::vector<Period> periods;
    LibcReading last = ReadLibc(begin);
    // Starts at kTableFirst even if probing begins later, so the first reading also stands for the
    // time before it.
    periods.push_back({kTableFirst, last.offset, last.dst, last.abbreviation});
    for (std::int64_t t = begin; t < kTableLast;) {
        const std::int64_t next = std::min(t + kStep, kTableLast);
        const LibcReading reading = ReadLibc(next);
        // A failed reading is passed over and last stays, so failure alone does not make a period.
        if (reading != last && reading.ok) {
            std::int64_t low = t, high = next;  // low reads as last, high not
            // Ends with low and high one second apart, high being the first second that differs.
            // Six hours, 21600 seconds, take at most 15 halvings.
            while (high - low > 1) {
                const std::int64_t middle = low + (high - low) / 2;
                if (ReadLibc(middle) == last) low = middle;
                else high = middle;
            }
            // Read again at the change itself, since the reading at next may already belong to a
            // later period.
            const LibcReading at = ReadLibc(high);
            periods.push_back({high, at.offset, at.dst, at.abbreviation});
            last = at;
            // Goes on from the change, not from next, so the rest of the step is probed against
            // the new period.
            t = high;
            continue;
        }
        t = next;
    }
    return Zone(name, std::move(periods));
}

std::string ZoneDataFolder() {
    const char *folder = std::getenv("TZDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo";
}

}  // namespace

void UseCctzModule(std::string path) {
#if defined(CONVERT_TEST_HAVE_CCTZ)
    CctzModulePath() = std::move(path);
#else
    (void)path;
#endif
}

bool LoadCctzModule(std::string &why) {
#if defined(CONVERT_TEST_HAVE_CCTZ)
    // Once loaded, the module stays for the life of the process, and a path set afterwards has no
    // effect. After a failure the pointer is still null, so the next call tries again.
    if (CctzPeriods() != nullptr) return true;
    if (CctzModulePath().empty()) CctzModulePath() = ModuleBesideProgram();
    const std::string &path = CctzModulePath();
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps the
    // module's symbols from libraries loaded afterwards.
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char *error = dlerror();
        why = "CCTZ's module cannot be loaded: " + (error != nullptr ? std::string(error) : path);
        return false;
    }
    auto *periods = reinterpret_cast<ConvertTestCctzPeriods>(dlsym(module, CONVERT_TEST_CCTZ_PERIODS));
    if (periods == nullptr) {
        why = path + " has no export " CONVERT_TEST_CCTZ_PERIODS;
        dlclose(module);
        return false;
    }
    CctzPeriods() = periods;
    return true;
#else
    why = "this build has no CCTZ: only --reference libc";
    return false;
#endif
}

std::optional<Zone> Zone::Load(ReferenceKind reference, const std::string &name, std::string &why) {
    // Gives a zone for any name, leaves why untouched, and leaves TZ set to that name.
    if (reference == ReferenceKind::Libc) return LoadByLibc(name);
#if defined(CONVERT_TEST_HAVE_CCTZ)
    return LoadByCctz(name, why);
#else
    why = "this build has no CCTZ: only --reference libc";
    return std::nullopt;
#endif
}

std::string ZoneDataVersion() {
#if defined(_WIN32)
    // The C run-time reads no zone data: TZ's rule, or the system's zone.
    return "none (the C run-time's rules)";
#endif
    std::ifstream data(ZoneDataFolder() + "/tzdata.zi");
    std::string line;
    const std::string prefix = "# version ";
    // rfind from position 0 tests only whether the line begins with the prefix; what follows it is
    // the version.
    if (std::getline(data, line) && line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return "unknown";
}

std::vector<std::string> AllZones() {
    std::ifstream data(ZoneDataFolder() + "/tzdata.zi");
    std::vector<std::string> zones;
    std::string line;
    while (std::getline(data, line)) {
        // A line such as "Z Europe/Paris 0:9:21 ..." yields "Europe/Paris". Links, which start
        // with L, are not listed, and a file that cannot be opened gives an empty list.
        if (line.size() > 2 && line[0] == 'Z' && line[1] == ' ') {
            const std::size_t end = line.find(' ', 2);
            zones.push_back(line.substr(2, end == std::string::npos ? std::string::npos : end - 2));
        }
    }
    std::sort(zones.begin(), zones.end());
    return zones;
}

void UseZone(const std::string &name) {
#if defined(_WIN32)
    if (name != "localtime") _putenv_s("TZ", name.c_str());
    _tzset();
#else
    if (name == "localtime") unsetenv("TZ");
    else setenv("TZ", name.c_str(), 1);
    // Needed after each change of TZ, as localtime_r is not required to read the variable itself.
    tzset();
#endif
}

std::string ZoneInEffect() {
    const char *tz = std::getenv("TZ");
    return tz != nullptr && *tz != '\0' ? tz : "localtime";
}

}  // namespace check
