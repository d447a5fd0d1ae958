/* The limit of a batch conversion: a bare C loop over the same lines as
 * convert-test's batch, with the C library's own conversion and printf, and
 * no field rules, no checks beyond the number's, no date serial.
 * Lines: "localtime T", "gmtime T", or "mktime MON DAY YEAR HOUR MIN SEC ISDST".
 * Usage: bare_loop FILE */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

int main(int argc, char **argv) {
    FILE *in = argc > 1 ? fopen(argv[1], "r") : stdin;
    if (in == NULL) return 2;
    char line[256];
    while (fgets(line, sizeof line, in) != NULL) {
        struct tm tm;
        if (line[0] == 'm') {
            int f[7];
            if (sscanf(line + 6, "%d %d %d %d %d %d %d", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6]) != 7)
                continue;
            memset(&tm, 0, sizeof tm);
            tm.tm_mon = f[0] - 1;
            tm.tm_mday = f[1];
            tm.tm_year = f[2] - 1900;
            tm.tm_hour = f[3];
            tm.tm_min = f[4];
            tm.tm_sec = f[5];
            tm.tm_isdst = f[6];
            const time_t t = mktime(&tm);
            printf("%lld %d %d %d %d %d %d %d %d %d\n", (long long)t, tm.tm_mon + 1, tm.tm_mday,
                   tm.tm_year + 1900, tm.tm_wday + 1, tm.tm_yday + 1, tm.tm_hour, tm.tm_min, tm.tm_sec,
                   tm.tm_isdst);
        } else {
            const int gm = line[0] == 'g';
            const time_t t = strtol(line + (gm ? 7 : 10), NULL, 10);
            if ((gm ? gmtime_r(&t, &tm) : localtime_r(&t, &tm)) == NULL) continue;
            printf("%lld %d %d %d %d %d %d %d %d %d\n", (long long)t, tm.tm_mon + 1, tm.tm_mday,
                   tm.tm_year + 1900, tm.tm_wday + 1, tm.tm_yday + 1, tm.tm_hour, tm.tm_min, tm.tm_sec,
                   tm.tm_isdst);
        }
    }
    return 0;
}
