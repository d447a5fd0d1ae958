/* A C program built against the installed time library, as its users build
 * theirs. It prints the UTC calendar record of time value 0 and what cmktime
 * makes of that record again in UTC. */
#include <stdio.h>

#include <quilvex.h>

int main(void) {
    TTimeRec rec = {0};
    int32_t timeVal = 0;
    if (cgmtime(&rec, &timeVal) != 1) return 1;
    printf("%04d-%02d-%02d %02d:%02d:%02d wday %d yday %d dst %d\n", (int)rec.Year, (int)rec.Mon,
           (int)rec.MDay, (int)rec.Hour, (int)rec.Min, (int)rec.Sec, (int)rec.WDay, (int)rec.YDay,
           (int)rec.IsDst);
    rec.IsDst = 0;
    timeVal = -1;
    if (cmktime(&rec, &timeVal) != 1) return 1;
    printf("time value %d\n", (int)timeVal);
    return 0;
}
