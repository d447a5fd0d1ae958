#!/usr/bin/env python3
"""check's reference (CCTZ over the system's zone data) beside Python's
zoneinfo over the same data: every reading of a time value, and the kind of
every local time around the changes of offset, in zones with gaps and
overlaps of many shapes. Exit 77 without zoneinfo or the zone data."""
import datetime
import subprocess
import sys

ZONES = ["America/New_York", "Europe/London", "Europe/Dublin", "Asia/Kathmandu", "Australia/Lord_Howe",
         "Africa/Casablanca", "America/Sao_Paulo", "Pacific/Apia", "Europe/Moscow"]

try:
    from zoneinfo import ZoneInfo, ZoneInfoNotFoundError
    for name in ZONES:
        ZoneInfo(name)
except (ImportError, ZoneInfoNotFoundError) as error:
    print(f"Skipped: no zoneinfo or zone data here ({error})")
    sys.exit(77)

UTC = datetime.timezone.utc


def kind(zone, fields):
    """unique, skipped or repeated, as zoneinfo's two folds show it."""
    local = datetime.datetime(*fields)
    ok = []
    for fold in (0, 1):
        aware = local.replace(tzinfo=zone, fold=fold)
        back = aware.astimezone(UTC).astimezone(zone).replace(tzinfo=None)
        ok.append((back == local, aware.utcoffset()))
    if not ok[0][0] and not ok[1][0]:
        return "skipped"
    if ok[0][0] and ok[1][0] and ok[0][1] != ok[1][1]:
        return "repeated"
    return "unique"


def main():
    out = subprocess.run([sys.argv[1], *ZONES], check=True, capture_output=True, text=True).stdout
    wrong = []
    lines = out.splitlines()
    for line in lines:
        word = line.split()
        zone = ZoneInfo(word[1])
        if word[0] == "T":
            t = int(word[2])
            d = datetime.datetime.fromtimestamp(t, zone)
            dst = d.dst()
            want = [d.year, d.month, d.day, d.hour, d.minute, d.second, d.isoweekday() % 7 + 1,
                    d.timetuple().tm_yday, int(bool(dst)), int(d.utcoffset().total_seconds()), d.tzname()]
            got = [int(w) for w in word[3:13]] + [word[13]]
            if got != want:
                wrong.append(f"{line}\n  zoneinfo: {want}")
        else:
            fields = [int(w) for w in word[2:8]]
            if datetime.MINYEAR < fields[0] < datetime.MAXYEAR:
                want = kind(zone, fields)
                if " ".join(word[8:]) != want:
                    wrong.append(f"{line}\n  zoneinfo: {want}")
    for line in wrong[:20]:
        print(line)
    print(f"{len(lines)} readings, {len(wrong)} unlike zoneinfo's")
    return 1 if wrong or len(lines) < 1000 else 0


if __name__ == "__main__":
    sys.exit(main())
