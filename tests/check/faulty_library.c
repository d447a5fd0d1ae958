/* A time library with Quilvex's three exports over the C library's own
 * conversions (its 64-bit time_t), with one fault of the kinds such libraries
 * have planted when CONVERT_TEST_FAULT names it; with none it follows the
 * C library, which check allows. check's tests hold it against the reference. */
#define _GNU_SOURCE
#include <signal.h>
#include <stdio.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "quilvex.h"

static int Fault(const char *name) {
    const char *fault = getenv("CONVERT_TEST_FAULT");
    return fault != NULL && strcmp(fault, name) == 0;
}

/* The time value "crash" crashes on: CONVERT_TEST_FAULT_AT, or -1. */
static int64_t CrashAt(void) {
    const char *at = getenv("CONVERT_TEST_FAULT_AT");
    return at != NULL ? strtoll(at, NULL, 10) : -1;
}

static void Fill(TTimeRec *rec, const struct tm *tm) {
    rec->Sec = tm->tm_sec;
    rec->Min = tm->tm_min;
    rec->Hour = tm->tm_hour;
    rec->MDay = tm->tm_mday;
    rec->Mon = tm->tm_mon + 1;
    rec->Year = tm->tm_year + 1900;
    rec->WDay = tm->tm_wday + 1;
    rec->YDay = tm->tm_yday + 1;
    rec->IsDst = tm->tm_isdst > 0;
}

static int IsLeap(int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

static int32_t Local(TTimeRec *rec, int64_t t64) {
    time_t t = (time_t)t64;
    struct tm tm;
    if (localtime_r(&t, &tm) == NULL) return 0;
    Fill(rec, &tm);
    return 1;
}

QUILVEX_API int32_t QUILVEX_CALL clocaltime(TTimeRec *rec, int32_t *timeVal) {
    if (rec == NULL || timeVal == NULL) return 0;
    const int64_t t = *timeVal;
    if (Fault("crash") && t == CrashAt()) raise(SIGSEGV);
    if (Fault("hang") && t == 1)
        for (;;) pause();
    if (Fault("spawn") && t == 0) {
        /* A process of its own that outlives the call and holds whatever
         * the caller has open; its number goes to CONVERT_TEST_SPAWNED. */
        const pid_t child = fork();
        if (child == 0)
            for (;;) pause();
        const char *file = getenv("CONVERT_TEST_SPAWNED");
        FILE *out = file != NULL ? fopen(file, "a") : NULL;
        if (out != NULL) {
            fprintf(out, "%d\n", (int)child);
            fclose(out);
        }
    }
    TTimeRec answer;
    if (!Local(&answer, t)) return 0;
    if (Fault("change-second")) {
        /* The last second before a change of offset read with the offset after it. */
        TTimeRec next;
        time_t now = (time_t)t, later = (time_t)(t + 1);
        struct tm a, b;
        localtime_r(&now, &a);
        localtime_r(&later, &b);
        if (a.tm_gmtoff != b.tm_gmtoff) {
            time_t shifted = (time_t)(t + b.tm_gmtoff);
            struct tm tm;
            gmtime_r(&shifted, &tm);
            tm.tm_isdst = b.tm_isdst;
            Fill(&next, &tm);
            answer = next;
        }
    }
    if (Fault("leap-yday") && IsLeap(answer.Year) && answer.Mon > 2) answer.YDay += 1;
    *rec = answer;
    return 1;
}

QUILVEX_API int32_t QUILVEX_CALL cgmtime(TTimeRec *rec, int32_t *timeVal) {
    if (rec == NULL || timeVal == NULL) return 0;
    time_t t = *timeVal;
    if (Fault("gmtime-1969") && t < 0) t += 86400; /* a day late before 1970 */
    struct tm tm;
    if (gmtime_r(&t, &tm) == NULL) return 0;
    Fill(rec, &tm);
    return 1;
}

QUILVEX_API int32_t QUILVEX_CALL cmktime(TTimeRec *rec, int32_t *timeVal) {
    if (rec == NULL || timeVal == NULL) return 0;
    if (Fault("month-13") && rec->Mon == 13) return 0;
    /* The fields carried as calendar arithmetic: in UTC, where no offset
     * changes, timegm carries them so. Years far outside the range answer 0. */
    const int64_t month0 = (int64_t)rec->Mon - 1;
    const int64_t years = month0 >= 0 ? month0 / 12 : -((11 - month0) / 12);
    const int64_t year = (int64_t)rec->Year + years;
    if (year < -6000000 || year > 6000000) return 0;
    struct tm tm;
    memset(&tm, 0, sizeof tm);
    tm.tm_year = (int)(year - 1900);
    tm.tm_mon = (int)(month0 - years * 12);
    tm.tm_mday = rec->MDay;
    tm.tm_hour = rec->Hour;
    tm.tm_min = rec->Min;
    tm.tm_sec = rec->Sec;
    const time_t local = timegm(&tm);
    if (local == (time_t)-1 && tm.tm_year != 69) return 0;
    if (local < (time_t)INT32_MIN - 2 * 86400 || local > (time_t)INT32_MAX + 2 * 86400) return 0;
    gmtime_r(&local, &tm);
    const int isDst = rec->IsDst < 0 ? -1 : rec->IsDst > 0;
    tm.tm_isdst = Fault("isdst-ignored") ? -1 : isDst;
    tm.tm_wday = -1;
    time_t t = mktime(&tm);
    if (tm.tm_wday < 0) return 0;
    if (Fault("gap-quarter")) {
        /* A skipped local time answered a quarter of an hour off. */
        struct tm back;
        localtime_r(&t, &back);
        time_t reread = timegm(&back);
        if (reread != local) t += 900;
    }
    if (t < INT32_MIN || t > INT32_MAX) {
        if (!Fault("wrap-2038") || t < INT32_MAX) return 0;
        /* A result past 2038 wrapped and called success. */
        *timeVal = (int32_t)(uint32_t)(uint64_t)t;
        return 1;
    }
    TTimeRec answer;
    if (!Local(&answer, t)) return 0;
    *rec = answer;
    *timeVal = (int32_t)t;
    return 1;
}
