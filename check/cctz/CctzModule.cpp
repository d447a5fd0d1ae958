// The module that reads a zone's changes of offset through CCTZ.
#include "CctzModule.h"

#include <cctz/time_zone.h>


extern "C" __attribute__((visibility("default"))) int convert_test_cctz_periods_1(
    const char *name, int64_t first, int64_t last, ConvertTestCctzPeriod period, void *context);

// No exception leaves the module: the program's C++ run-time is not this one's.
extern "C" int convert_test_cctz_periods_1(const char *name, int64_t first, int64_t last,
                                          ConvertTestCctzPeriod period, void *context) {
    // The catch below also covers what the receiver throws, since period is called inside this
    // block.
    try {
        cctz::time_zone zone;
        if (!cctz::load_time_zone(name, &zone)) return 0;
        // Looks up the offset in force at t itself, so the first period is right even when it
        // began before FIRST. False means the receiver asked to stop.
        const auto give = [&](int64_t t) {
            const auto lookup = zone.lookup(cctz::time_point<cctz::seconds>(cctz::seconds(t)));
            return period(context, t, static_cast<int32_t>(lookup.offset), lookup.is_dst ? 1 : 0,
                          lookup.abbr) == 0;
        };
        if (!give(first)) return -1;
        auto tp = cctz::time_point<cctz::seconds>(cctz::seconds(first));
        cctz::time_zone::civil_transition transition;
        while (zone.next_transition(tp, &transition)) {
            // The civil time just after a change is looked up again because trans gives the
            // instant of the change itself.
            const auto instant = zone.lookup(transition.to).trans;
            const int64_t t = instant.time_since_epoch().count();
            // A change exactly at LAST is still given. An instant that does not advance ends the
            // loop, which could otherwise repeat forever.
            if (t > last || instant <= tp) break;
            if (!give(t)) return -1;
            tp = instant;
        }
        return 1;
    } catch (...) {
        return -1;
    }
}
