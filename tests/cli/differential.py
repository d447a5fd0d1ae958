#!/usr/bin/env python3
"""convert-test against independent tools, on random values over the whole
32-bit range (a fixed seed): localtime and gmtime against GNU date, mktime
(with IsDst -1, 0 and 1, and fields out of their ranges) against the
library's rule worked out over Python's zoneinfo, in UTC, America/New_York
and Australia/Lord_Howe (whose daylight saving moves the clock by half an
hour).
Usage: differential.py COUNT PROGRAM"""
import os
import random
import shutil
import subprocess
import sys
import time
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

from cli_run import Checks, Program, skip

ZONES = ["UTC", "America/New_York", "Australia/Lord_Howe"]
NAMES = ["month", "day", "year", "wday", "yday", "hour", "min", "sec", "isdst"]
INT32_MIN, INT32_MAX = -2**31, 2**31 - 1


def date_fields(zone, values, utc):
    """GNU date's answer for each time value: the calendar fields, the
    weekday from 1 for Sunday, the day of the year from 1."""
    text = "".join(f"@{t}\n" for t in values)
    arguments = ["date"] + (["-u"] if utc else []) + ["-f", "-", "+%m %d %Y %w %j %H %M %S %z"]
    done = subprocess.run(arguments, input=text.encode(), capture_output=True, check=True,
                          env=dict(os.environ, TZ=zone, LC_ALL="C"))
    rows = []
    for line in done.stdout.decode().split("\n")[:-1]:
        m, d, y, w, j, h, mi, s, _ = line.split()
        rows.append([int(m), int(d), int(y), int(w) + 1, int(j), int(h), int(mi), int(s)])
    return rows


# How far the rule looks for an instant with the daylight saving flag asked:
# steps of 601200 s while below 457243200 / 2 + 601200 s.
PROBE_STRIDE, PROBE_BOUND = 601200, 457243200 // 2 + 601200


def rule_mktime(zone, mon, day, year, hour, minute, sec, isdst):
    """The time value the library's rule gives for a record, from zoneinfo's
    offsets: the fields carried as calendar arithmetic, then the earlier of
    two instants, a skipped time read with the offset before the change, and
    a flag asked that the local time does not have looked for nearby. None
    when the calendar time is past what datetime holds."""
    tz = ZoneInfo(zone)
    try:
        months = year * 12 + mon - 1
        local = datetime(months // 12, months % 12 + 1, 1) + timedelta(days=day - 1, hours=hour, minutes=minute,
                                                                        seconds=sec)
    except (OverflowError, ValueError):
        return None
    epoch = datetime(1970, 1, 1)
    seconds = (local - epoch) // timedelta(seconds=1)
    sides = [local.replace(tzinfo=tz, fold=fold) for fold in (0, 1)]  # before and after a change
    offsets = [int(side.utcoffset().total_seconds()) for side in sides]
    flags = [side.dst() != timedelta(0) for side in sides]
    candidates = [(seconds - offsets[0], flags[0])]
    if offsets[0] > offsets[1]:  # repeated
        candidates.append((seconds - offsets[1], flags[1]))
    elif offsets[0] < offsets[1]:  # skipped
        candidates = []
    first = seconds - offsets[0]  # the earlier instant, or the offset before the change
    if isdst < 0:
        return first
    wanted = isdst > 0
    for t, flag in candidates:
        if flag == wanted:
            return t
    if not candidates:
        for offset, flag in zip(offsets, flags):
            if flag == wanted:
                return seconds - offset
    for delta in range(PROBE_STRIDE, PROBE_BOUND, PROBE_STRIDE):
        for probe in (first - delta, first + delta):
            if INT32_MIN <= probe <= INT32_MAX:
                at = datetime.fromtimestamp(probe, timezone.utc).astimezone(tz)
                if (at.dst() != timedelta(0)) == wanted:
                    return seconds - int(at.utcoffset().total_seconds())
    return first


def main():
    count, program = int(sys.argv[1]), Program(sys.argv[2:])
    if shutil.which("date") is None or b"GNU" not in subprocess.run(["date", "--version"], capture_output=True).stdout:
        skip("no GNU date")
    for zone in ZONES:
        if not os.path.exists(f"/usr/share/zoneinfo/{zone}"):
            skip(f"no zone data for {zone} (Debian's tzdata)")
    checks = Checks()
    rng = random.Random(20261217)
    compared = {"localtime": 0, "gmtime": 0, "mktime": 0}
    for zone in ZONES:
        os.environ["TZ"] = zone
        time.tzset()
        values = [rng.randint(INT32_MIN, INT32_MAX) for _ in range(count)]
        values[:4] = [INT32_MIN, INT32_MAX, 0, -1]

        for command, utc in (("localtime", False), ("gmtime", True)):
            # -2147483648 has no decimal field text (its magnitude is past the
            # range): the window takes it as $80000000.
            texts = ["$80000000" if t == INT32_MIN else str(t) for t in values]
            result = program.batch([f"{command} {t}" for t in texts], ["--json", "--tz", zone])
            got = result.json_by_line()
            expected = date_fields(zone, values, utc)
            for number, (t, fields) in enumerate(zip(values, expected), start=1):
                g = got.get(number)
                if not checks.check(g is not None and g["result"] == 1, f"{zone} {command} {t}: {g}"):
                    continue
                isdst = 0 if utc else time.localtime(t).tm_isdst
                mine = [g[name] for name in NAMES]
                checks.check(mine == fields + [isdst], f"{zone} {command} {t}: {mine}, date {fields + [isdst]}")
                compared[command] += 1
            checks.check(result.status == 0, f"{zone} {command}: exit status {result.status}")

        # Calendar times over the range and a little past it, each field now
        # and then out of its range, with each daylight saving flag.
        records = []
        for i in range(count):
            t = rng.randint(INT32_MIN - 86400 * 3, INT32_MAX + 86400 * 3)
            tm = time.gmtime(max(min(t, INT32_MAX), INT32_MIN) + rng.randint(-86400, 86400))
            fields = [tm.tm_mon, tm.tm_mday, tm.tm_year, tm.tm_hour, tm.tm_min, tm.tm_sec]
            if i % 3 == 0:  # out of range: carried by the library
                k = rng.randrange(6)
                fields[k] += rng.choice([-1, 1]) * rng.randint(1, [24, 62, 0, 48, 120, 7200][k] or 1)
            records.append(fields + [rng.choice([-1, 0, 1])])
        result = program.batch(["mktime " + " ".join(map(str, r)) for r in records], ["--json", "--tz", zone])
        got, errors = result.json_by_line(), result.errors_by_line()
        for number, (mon, day, year, hour, minute, sec, isdst) in enumerate(records, start=1):
            where = f"{zone} mktime {mon} {day} {year} {hour} {minute} {sec} {isdst}"
            t = rule_mktime(zone, mon, day, year, hour, minute, sec, isdst)
            if t is None or not INT32_MIN <= t <= INT32_MAX:
                g = got.get(number)
                # No time value; the serial of the record as it was given, or
                # the window's error when it has none.
                ok = (g is not None and g["result"] == 0 and g["time_t"] is None) or \
                    errors.get(number) in ("Serial: Invalid argument to date encode.",
                                           "Serial: Invalid argument to time encode.")
                checks.check(ok, f"{where}: {g or errors.get(number)}, the rule: {t} (out of range)")
                compared["mktime"] += ok
                continue
            g = got.get(number)
            if not checks.check(g is not None and g["result"] == 1 and g["time_t"] == t,
                                f"{where}: {g or errors.get(number)}, the rule {t}"):
                continue
            tm = time.localtime(t)
            want = [tm.tm_mon, tm.tm_mday, tm.tm_year, (tm.tm_wday + 1) % 7 + 1, tm.tm_yday, tm.tm_hour, tm.tm_min,
                    tm.tm_sec, tm.tm_isdst]
            mine = [g[name] for name in NAMES]
            checks.check(mine == want, f"{where}: {mine}, Python {want}")
            compared["mktime"] += 1
    print(", ".join(f"{n} {command}" for command, n in compared.items()), "values compared")
    checks.end(f"convert-test agrees with GNU date and the rule over zoneinfo in {', '.join(ZONES)}")


main()
