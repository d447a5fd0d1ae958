/* Quilvex: C library time conversions over a fixed-layout calendar record.
 *
 * The time value counts seconds since 1970-01-01 00:00:00 UTC over the whole
 * signed 32-bit range (1901-12-13 20:45:52 to 2038-01-19 03:14:07 UTC); on
 * Windows from 0 only (1970-01-01 00:00:00 UTC), where the C run-time's time
 * conversions begin. Local time follows the C run-time's zone rules: TZ and
 * the system zone data; on Windows TZ when it is set (read once, or again on
 * _tzset), else the system's time zone.
 * Every function returns 1 when it produced an answer and 0 when it did not;
 * on 0 nothing it points at has been written. Null pointers give 0.
 *
 * The functions use the C calling convention (__cdecl on 32-bit Windows) and
 * are exported under their plain names: cmktime, clocaltime, cgmtime. */
#ifndef QUILVEX_H
#define QUILVEX_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(QUILVEX_BUILDING)
#    define QUILVEX_API __declspec(dllexport)
#  else
#    define QUILVEX_API __declspec(dllimport)
#  endif
#  define QUILVEX_CALL __cdecl
#else
#  define QUILVEX_API __attribute__((visibility("default")))
#  define QUILVEX_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Nine 32-bit signed integers, native order, no gaps: 36 bytes. */
typedef struct TTimeRec {
    int32_t Sec;   /* second, 0 to 59 (60 only as input to be carried) */
    int32_t Min;   /* minute, 0 to 59 */
    int32_t Hour;  /* hour, 0 to 23 */
    int32_t MDay;  /* day of month, 1 to 31 */
    int32_t Mon;   /* month, 1 (January) to 12 */
    int32_t Year;  /* full year, such as 1980 */
    int32_t WDay;  /* day of week, 1 (Sunday) to 7 (Saturday) */
    int32_t YDay;  /* day of year, 1 to 366 */
    int32_t IsDst; /* daylight saving: 1 yes, 0 no, -1 let the zone rules decide */
} TTimeRec;

/* Local calendar time in *rec to a time value in *timeVal. The answer depends
 * on the record and the zone alone, never on an earlier call:
 * - every field out of range is carried first as calendar arithmetic (seconds
 *   into minutes into hours into days, months into years, then days into
 *   months: a day of 32 is the next month's first, a second of 86400 the same
 *   clock time a day later), giving the local time L;
 * - IsDst -1 (any negative): the one instant whose local time is L; of two (L
 *   repeated) the earlier; of none (L skipped) L read with the offset just
 *   before the change (02:30 on the day clocks go from 02:00 to 03:00 gives
 *   03:30);
 * - IsDst 0 or 1 (any positive): the earliest instant at L with that flag;
 *   else for a skipped L the offset of the side of the change with that flag,
 *   the side before first; else the offset of the nearest instant with that
 *   flag (probing outward in steps of 601200 s up to 229222800 s); else, where
 *   the zone has no such time, the answer for -1;
 * - on success all nine fields are written back as clocaltime gives the
 *   answer. 0, and nothing written, when no time value of the range above
 *   answers. */
QUILVEX_API int32_t QUILVEX_CALL cmktime(TTimeRec *rec, int32_t *timeVal);

/* *timeVal to local calendar time; all nine fields written. */
QUILVEX_API int32_t QUILVEX_CALL clocaltime(TTimeRec *rec, int32_t *timeVal);

/* *timeVal to UTC calendar time; all nine fields written, IsDst 0. */
QUILVEX_API int32_t QUILVEX_CALL cgmtime(TTimeRec *rec, int32_t *timeVal);

#ifdef __cplusplus
}
#endif

#endif
