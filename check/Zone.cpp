#include "Zone.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>

#if defined(CONVERT_TEST_HAVE_CCTZ)
#include <cctz/time_zone.h>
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

std::int64_t FirstTimeValue() {
#if defined(_WIN32)
    return 0;
#else
    return INT32_MIN;
#endif
}

Zone::Zone(std::string name, std::vector<Period> periods) : name_(std::move(name)), periods_(std::move(periods)) {
    if (periods_.empty()) periods_.push_back({kTableFirst, 0, false, "UTC"});
}

std::size_t Zone::IndexAt(std::int64_t t) const {
    const std::size_t hint = last_;
    if ((hint == 0 || t >= periods_[hint].start) && (hint + 1 == periods_.size() || t < periods_[hint + 1].start))
        return hint;
    const auto later = std::upper_bound(periods_.begin() + 1, periods_.end(), t,
                                        [](std::int64_t v, const Period &p) { return v < p.start; });
    last_ = static_cast<std::size_t>(later - periods_.begin()) - 1;
    return last_;
}

TTimeRec Zone::Local(std::int64_t t) const {
    const Period &period = At(t);
    return FieldsOf(t + period.offset, period.dst);
}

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
    for (std::size_t i = 1; i < periods_.size(); ++i)
        if (periods_[i].start >= first && periods_[i].start <= last) changes.push_back(i);
    return changes;
}

namespace {

#if defined(CONVERT_TEST_HAVE_CCTZ)
std::optional<Zone> LoadByCctz(const std::string &name, std::string &why) {
    cctz::time_zone zone;
    if (!cctz::load_time_zone(name, &zone)) {
        why = "not a zone of the zone data, which CCTZ reads (--reference libc reads TZ rules too)";
        return std::nullopt;
    }
    const auto at = [&](std::int64_t t) {
        const auto lookup = zone.lookup(cctz::time_point<cctz::seconds>(cctz::seconds(t)));
        return Period{t, static_cast<std::int32_t>(lookup.offset), lookup.is_dst, lookup.abbr};
    };
    std::vector<Period> periods{at(kTableFirst)};
    auto tp = cctz::time_point<cctz::seconds>(cctz::seconds(kTableFirst));
    cctz::time_zone::civil_transition transition;
    while (zone.next_transition(tp, &transition)) {
        const auto instant = zone.lookup(transition.to).trans;
        const std::int64_t t = instant.time_since_epoch().count();
        if (t > kTableLast || instant <= tp) break;
        periods.push_back(at(t));
        tp = instant;
    }
    return Zone(name, std::move(periods));
}
#endif

// The platform's C library in this process, with its 64-bit time_t: what a
// zone's period is at t.
struct LibcReading {
    bool ok = false;
    std::int32_t offset = 0;
    bool dst = false;
    std::string abbreviation;
    bool operator==(const LibcReading &) const = default;
};

LibcReading ReadLibc(std::int64_t t) {
    LibcReading reading;
    const auto value = static_cast<std::time_t>(t);
    std::tm tm{};
#if defined(_WIN32)
    if (t < 0 || _localtime64_s(&tm, &value) != 0) return reading;
    // The run-time's names of the zone in effect, standard and daylight saving.
    const char *abbreviation = _tzname[tm.tm_isdst > 0 ? 1 : 0];
    reading.abbreviation = abbreviation != nullptr ? abbreviation : "";
#else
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
    periods.push_back({kTableFirst, last.offset, last.dst, last.abbreviation});
    for (std::int64_t t = begin; t < kTableLast;) {
        const std::int64_t next = std::min(t + kStep, kTableLast);
        const LibcReading reading = ReadLibc(next);
        if (reading != last && reading.ok) {
            std::int64_t low = t, high = next;  // low reads as last, high not
            while (high - low > 1) {
                const std::int64_t middle = low + (high - low) / 2;
                if (ReadLibc(middle) == last) low = middle;
                else high = middle;
            }
            const LibcReading at = ReadLibc(high);
            periods.push_back({high, at.offset, at.dst, at.abbreviation});
            last = at;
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

std::optional<Zone> Zone::Load(ReferenceKind reference, const std::string &name, std::string &why) {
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
    if (std::getline(data, line) && line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return "unknown";
}

std::vector<std::string> AllZones() {
    std::ifstream data(ZoneDataFolder() + "/tzdata.zi");
    std::vector<std::string> zones;
    std::string line;
    while (std::getline(data, line)) {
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
    tzset();
#endif
}

std::string ZoneInEffect() {
    const char *tz = std::getenv("TZ");
    return tz != nullptr && *tz != '\0' ? tz : "localtime";
}

}  // namespace check
