// The reference's readings for a sample of each zone named: time values at
// random and around every change of offset in the 32-bit range, and the
// local times either side of and inside each change, with their kind. One
// line each, for reference_zoneinfo.py to compare with Python's zoneinfo.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Zone.h"

int main(int argc, char **argv) {
    using namespace check;
#if defined(CCTZ_MODULE)
    UseCctzModule(CCTZ_MODULE);  // the build tree's, which this program does not lie beside
#endif
    std::uint64_t state = 29;
    for (int a = 1; a < argc; ++a) {
        std::string why;
        const std::optional<Zone> zone = Zone::Load(ReferenceKind::Cctz, argv[a], why);
        if (!zone) {
            std::fprintf(stderr, "%s: %s\n", argv[a], why.c_str());
            return 1;
        }
        const auto reading = [&](std::int64_t t) {
            const TTimeRec r = zone->Local(t);
            const Period &p = zone->At(t);
            std::printf("T %s %lld %d %d %d %d %d %d %d %d %d %d %s\n", argv[a], static_cast<long long>(t), r.Year,
                        r.Mon, r.MDay, r.Hour, r.Min, r.Sec, r.WDay, r.YDay, r.IsDst, p.offset,
                        p.abbreviation.c_str());
        };
        const auto kind = [&](LocalSeconds local) {
            const TTimeRec r = FieldsOf(local, false);
            std::printf("K %s %d %d %d %d %d %d %s\n", argv[a], r.Year, r.Mon, r.MDay, r.Hour, r.Min, r.Sec,
                        Name(zone->Find(local).kind));
        };
        for (int n = 0; n < 300; ++n) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            reading(static_cast<std::int32_t>(static_cast<std::uint32_t>(state >> 32)));
        }
        const auto &periods = zone->Periods();
        for (const std::size_t i : zone->ChangesBetween(INT32_MIN + 1, INT32_MAX - 1)) {
            const std::int64_t at = periods[i].start;
            for (const std::int64_t t : {at - 1, at}) reading(t);
            const std::int64_t low = at + std::min(periods[i - 1].offset, periods[i].offset);
            const std::int64_t high = at + std::max(periods[i - 1].offset, periods[i].offset);
            for (const LocalSeconds local : {low - 1, low, low + (high - low) / 2, high - 1, high}) kind(local);
        }
    }
    return 0;
}
