// The interface between convert-test and the module that reads zones through
// CCTZ. The module is loaded at run time by check and explain alone, so that
// the other commands start without CCTZ and the shared C++ run-time it needs;
// the interface is plain C because the program and the module each have a C++
// run-time of their own, and nothing of one may reach the other.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Receives one period of a zone: its first instant, its offset in seconds
// east of UTC, its daylight saving flag and its abbreviation (valid during
// the call only). Returns 0 to go on, anything else to stop.
typedef int (*ConvertTestCctzPeriod)(void *context, int64_t start, int32_t offset, int dst,
                                     const char *abbreviation);

// Gives the periods of the zone NAME from FIRST (the first period starts
// there whatever its real start) to LAST, in order. Returns 1 when every
// period was given, 0 when NAME is no zone of the zone data, -1 when the
// module failed or the receiver stopped.
typedef int (*ConvertTestCctzPeriods)(const char *name, int64_t first, int64_t last,
                                      ConvertTestCctzPeriod period, void *context);

// The export's name; a new interface gets a new name.
#define CONVERT_TEST_CCTZ_PERIODS "convert_test_cctz_periods_1"

#ifdef __cplusplus
}
#endif
