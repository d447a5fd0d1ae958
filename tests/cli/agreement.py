#!/usr/bin/env python3
"""convert-test gives the window core's answers: every mktime, localtime and
gmtime row of tests/agreement/answers.txt (the library's values), and every
command row (the three commands on typed texts: fields, serial text and
message), run as batches in the rows' zones.
Usage: agreement.py ANSWERS PROGRAM... (PROGRAM may begin with a Wine loader)"""
import re
import sys

from cli_run import Checks, Program

RECORD = re.compile(r"^(-?\d+)-(-?\d+)-(-?\d+) (-?\d+):(-?\d+):(-?\d+) wday (-?\d+) yday (-?\d+) dst (-?\d+)$")
NAMES = ["year", "month", "day", "hour", "min", "sec", "wday", "yday", "isdst"]
# The window's fields in the answers' order, and their names in messages.
WINDOW_FIELDS = ["Month", "Day", "Year", "Wday/ Yday", "Hour", "Min", "Sec", "IsDST", "Time_t", "Serial"]
MKTIME_READS = [0, 1, 2, 4, 5, 6, 7]


def record(text):
    m = RECORD.match(text)
    assert m, text
    return dict(zip(NAMES, map(int, m.groups())))


def unquote(text):
    assert text[0] == '"' and text[-1] == '"', text
    return re.sub(r"\\x([0-9A-F]{2})", lambda m: chr(int(m.group(1), 16)), text[1:-1])


def quoted_fields(text):
    return [unquote(t) for t in re.findall(r'"(?:[^"\\]|\\x[0-9A-F]{2})*"', text)]


def has_serial(r):
    """Whether a record has a date serial, as the window's date encoding
    takes it: each field by its low 16 bits."""
    y, m, d = r["year"] % 65536, r["month"] % 65536, r["day"] % 65536
    h, mi, s = r["hour"] % 65536, r["min"] % 65536, r["sec"] % 65536
    if not (1 <= y <= 9999 and 1 <= m <= 12):
        return False
    leap = y % 4 == 0 and (y % 100 != 0 or y % 400 == 0)
    length = [31, 29 if leap else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1]
    return 1 <= d <= length and h <= 23 and mi <= 59 and s <= 59


def main():
    answers, program = sys.argv[1], Program(sys.argv[2:])
    checks = Checks()
    zones = {}  # zone -> list of (batch line, expectation)
    for row in open(answers, encoding="ascii"):
        c = row.rstrip("\n").split("\t")
        if c[0] == "gmtime":
            zones.setdefault("UTC0", []).append((f"gmtime {c[1]}", ("broken", int(c[1]), int(c[2]), record(c[3]))))
        elif c[0] == "localtime":
            zones.setdefault(c[1], []).append((f"localtime {c[2]}", ("broken", int(c[2]), int(c[3]), record(c[4]))))
        elif c[0] == "mktime":
            r = record(c[2])
            line = "mktime " + " ".join(str(r[k]) for k in ["month", "day", "year", "hour", "min", "sec", "isdst"])
            zones.setdefault(c[1], []).append((line, ("made", int(c[4]), int(c[3]), record(c[5]))))
        elif c[0] == "command":
            typed, after = quoted_fields(c[3]), quoted_fields(c[4])
            reads = MKTIME_READS if c[2] == "MkTime" else [8]
            words = " ".join(f'"{typed[i]}"' for i in reads)
            command = {"MkTime": "mktime", "LclTime": "localtime", "GmTime": "gmtime"}[c[2]]
            zones.setdefault(c[1], []).append((f"{command} {words}", ("command", c[2], typed, after, c[5], int(c[6]))))

    for zone, cases in zones.items():
        result = program.batch([line for line, _ in cases], ["--json", "--tz", zone])
        got, errors = result.json_by_line(), result.errors_by_line()
        # Each failed line has its record beside the answers, with the same words.
        checks.check(result.json_errors_by_line() == errors,
                     f"{zone}: JSON error records {result.json_errors_by_line()}, not {errors}")
        for number, (line, expected) in enumerate(cases, start=1):
            where = f"{zone} line {number} '{line}'"
            kind = expected[0]
            if kind in ("broken", "made"):
                _, time_val, status, rec = expected
                if kind == "made" and status <= 0 and not has_serial(rec):
                    checks.check(errors.get(number) == "Serial: Invalid argument to date encode.",
                                 f"{where}: error {errors.get(number)!r}, not the date encode error")
                    continue
                g = got.get(number)
                if not checks.check(g is not None, f"{where}: no result ({errors.get(number)!r})"):
                    continue
                checks.check(g["result"] == status, f"{where}: result {g['result']}, not {status}")
                shown_time = kind == "broken" or status > 0
                checks.check(g["time_t"] == (time_val if shown_time else None),
                             f"{where}: time_t {g['time_t']}, not {time_val if shown_time else None}")
                shown_record = kind == "made" or status > 0
                for name in NAMES:
                    checks.check(g[name] == (rec[name] if shown_record else None),
                                 f"{where}: {name} {g[name]}, not {rec[name]}")
            else:
                _, command, typed, after, report, call_result = expected
                g = got.get(number)
                if report != "-":
                    message = unquote(report)
                    read = MKTIME_READS if command == "MkTime" else [8]
                    field = next(WINDOW_FIELDS[i] for i in read if f"'{typed[i]}'" in message)
                    checks.check(g is None and errors.get(number) == f"{field}: {message}.",
                                 f"{where}: {errors.get(number)!r}, not '{field}: {message}.'")
                    continue
                if not checks.check(g is not None, f"{where}: no result ({errors.get(number)!r})"):
                    continue
                checks.check(g["result"] == call_result, f"{where}: result {g['result']}, not {call_result}")
                checks.check(g["serial"] == after[9], f"{where}: serial {g['serial']}, not {after[9]}")
                if command == "MkTime":
                    checks.check(str(g["time_t"]) == after[8] if call_result > 0 else g["time_t"] is None,
                                 f"{where}: time_t {g['time_t']}, window {after[8]!r}")
                else:
                    texts = [str(g["month"]), str(g["day"]), str(g["year"]), f"{g['wday']}/ {g['yday']}",
                             str(g["hour"]), str(g["min"]), str(g["sec"]), str(g["isdst"])]
                    checks.check(texts == after[:8], f"{where}: fields {texts}, window {after[:8]}")
        expected_status = 1 if errors or any(v["result"] <= 0 for v in got.values()) else 0
        checks.check(result.status == expected_status, f"{zone}: exit status {result.status}, not {expected_status}")
        print(f"{zone}: {len(cases)} lines, {len(got)} results, {len(errors)} error lines")
    checks.end("convert-test agrees with every mktime, localtime, gmtime and command row")


main()
