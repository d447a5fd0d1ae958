#!/usr/bin/env python3
"""convert-test check and explain as a user sees them: the exit status, the
one line for a library or an option that is wrong, the differences of a
library with a planted fault and the summary last in JSON, and explain's
reading of New York's spring gap and autumn overlap.
Usage: check_cases.py [--windows [--failing LIBRARY]] [--faulty LIBRARY --without-gmtime LIBRARY] PROGRAM...
--windows: the Windows build, whose only reference is the C run-time's and
whose zones are the run-time's rules (EST5EDT); --failing: a library that
crashes, hangs or starts a process on one record (under Wine)."""
import glob
import json
import os
import shutil
import sys
import tempfile
import time

from cli_run import Checks, Program

args = sys.argv[1:]
windows = args[0] == "--windows"
if windows:
    args = args[1:]
faulty = without_gmtime = failing = None
while args and args[0] in ("--faulty", "--without-gmtime", "--failing"):
    if args[0] == "--faulty":
        faulty = args[1]
    elif args[0] == "--failing":
        failing = args[1]
    else:
        without_gmtime = args[1]
    args = args[2:]
program = Program(args)
checks = Checks()
reference = ["--reference", "libc"] if windows else []
zone = "EST5EDT" if windows else "America/New_York"


def summary_of(result):
    lines = result.out_lines()
    return json.loads(lines[-1]) if lines else {}


# A library, an option or a zone that is wrong: one line, status 2.
refusals = [
    (["check", "--library", "/nonexistent/libNoSuch.so"], "/nonexistent/libNoSuch.so"),
    (["check", "--shard", "3/2"], "--shard takes K/N"),
    (["check", "--jobs", "0"], "--jobs takes a number"),
    (["check", "--count", "many"], "--count takes a whole number"),
    (["check", "--reference", "tzdb"], "--reference takes cctz or libc"),
    (["check", "--zones", "Nowhere/Zone"], "--zones: 'Nowhere/Zone' is no time zone"),
    (["explain", "mktime", "3", "14"], "explain mktime needs MONTH DAY YEAR HOUR MIN SEC"),
    (["explain", "mktime", "3", "14", "2021", "2", "30", "x"], "'x' is not a valid integer value"),
]
if without_gmtime:
    refusals.append((["check", "--library", without_gmtime], without_gmtime + " has no export cgmtime"))
if windows:
    refusals.append((["check", "--zones", zone], "this build has no CCTZ: --reference libc"))
for arguments, says in refusals:
    if windows and arguments[-1] == "Nowhere/Zone":
        continue
    given = arguments if "--reference" in arguments or (windows and arguments[-1] == zone) else arguments + reference
    result = program.run(given)
    checks.check(result.status == 2, f"{given}: status {result.status}, not 2")
    checks.check(len(result.err_lines) == 1 and says in result.err_lines[0],
                 f"{given}: error lines {result.err_lines}, not one with {says!r}")
    checks.check(result.out_lines() == [], f"{given}: output {result.out_lines()}")

# Quilvex itself: no difference, status 0, the summary last with its numbers,
# nothing on standard error (no progress line off a terminal).
result = program.run(["--json", "check", "--zones", zone, "--count", "2000"] + reference)
summary = summary_of(result)
checks.check(result.status == 0, f"Quilvex: status {result.status}: {result.out_lines()[:3]}")
checks.check(result.err_lines == [], f"Quilvex: error lines {result.err_lines}")
checks.check(summary.get("summary") is True and summary.get("zones") == 1 and summary.get("differences") == 0
             and isinstance(summary.get("records"), int) and summary["records"] > 4000,
             f"Quilvex: summary {summary}")
checks.check(summary.get("reference") == ("libc" if windows else "CCTZ"), f"the reference named: {summary}")

# Standard error on a terminal: the progress line, written over itself and
# cleared before the summary, which alone is on standard output. The run
# lasts about a second or more, so that the line (four times a second) is shown.
if not windows:
    import pty
    import subprocess
    leader, follower = pty.openpty()
    with tempfile.TemporaryFile() as out:
        run = subprocess.Popen(program.command + ["check", "--zones", zone, "--count", "300000", "--jobs", "1"],
                               stdin=subprocess.DEVNULL, stdout=out, stderr=follower, env=program.environment())
        os.close(follower)
        shown = b""
        while True:
            try:
                chunk = os.read(leader, 4096)
            except OSError:  # the terminal's end once the program has ended
                break
            if not chunk:
                break
            shown += chunk
        status = run.wait(timeout=600)
        os.close(leader)
        out.seek(0)
        lines = out.read().decode().split("\n")[:-1]
    checks.check(status == 0 and len(lines) == 1 and lines[0].startswith("zones 1, records "),
                 f"on a terminal: status {status}, output {lines}")
    checks.check(b"records/s, differences 0\x1b[K" in shown and shown.startswith(b"\rzones ")
                 and shown.endswith(b"\r\x1b[K"), f"on a terminal: the progress line {shown[:200]!r}")

# A planted fault: its differences on standard output, then the summary, status 1.
if faulty:
    result = program.run(["--json", "check", "--library", faulty, "--zones", zone, "--count", "2000",
                          "--max-differences", "3"], env={"CONVERT_TEST_FAULT": "month-13"})
    lines = [json.loads(line) for line in result.out_lines()]
    checks.check(result.status == 1, f"month-13: status {result.status}")
    checks.check(len(lines) == 4 and all(d["difference"] == "refused" and d["input"]["month"] == 13
                                         and d["call"] == "mktime" for d in lines[:-1]),
                 f"month-13: differences {lines[:-1]}")
    checks.check(lines and lines[-1].get("differences", 0) > 3, f"month-13: summary {lines[-1:]}")

# A library that fails hard (Windows, under Wine): the record that crashed or
# did not return named as a difference, every other record still checked,
# the summary last, status 1, and no worker nor anything the library started
# left running.
def left_running(mark):
    """The processes of this run still alive: those with the mark in their
    environment that are the program or were started as it."""
    found = []
    for environ in glob.glob("/proc/[0-9]*/environ"):
        try:
            with open(environ, "rb") as file:
                if mark not in file.read().split(b"\0"):
                    continue
            with open(os.path.join(os.path.dirname(environ), "cmdline"), "rb") as file:
                command = file.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
        if "convert-test" in command.lower() and not command.startswith(("timeout", "/usr/lib/wine")):
            found.append(command.strip())
    return found


if failing:
    arguments = ["--json", "check", "--library", failing, "--zones", zone, "--count", "200", "--jobs", "2"] + reference
    clean = summary_of(program.run(arguments))
    for fault, time_value, kind in [("crash", -1, "crashed"), ("spawn", 1, "did not return")]:
        mark = f"CONVERT_TEST_MARK=check-{os.getpid()}-{fault}"
        result = program.run(arguments, env={"CONVERT_TEST_FAULT": fault, "CONVERT_TEST_MARK": mark.split("=")[1]})
        lines = [json.loads(line) for line in result.out_lines()]
        checks.check(result.status == 1, f"{fault}: status {result.status}, {result.err_lines}")
        named = [d for d in lines if d.get("difference") == kind]
        checks.check(len(named) == 1 and named[0]["call"] == "localtime"
                     and named[0]["input"] == {"time_t": time_value}, f"{fault}: differences {lines[:-1]}")
        checks.check(lines and lines[-1].get("summary") is True and lines[-1]["differences"] == 1
                     and lines[-1]["records"] == clean.get("records"),
                     f"{fault}: summary {lines[-1:]} beside the clean run's {clean}")
        left = left_running(mark.encode())
        for _ in range(30):
            if not left:
                break
            time.sleep(0.1)
            left = left_running(mark.encode())
        checks.check(left == [], f"{fault}: left running after check: {left}")

# explain: New York's spring gap and autumn overlap.
if not windows:
    gap = program.run(["--tz", zone, "explain", "mktime", "3", "14", "2021", "2", "30", "0"]).out_lines()
    for want in ["America/New_York: local time 2021-03-14 02:30:00 is skipped",
                 "  before the change EST (-05:00, standard), after it EDT (-04:00, daylight saving)",
                 "  candidates: none"]:
        checks.check(want in gap, f"the gap: {want!r} not in {gap}")
    checks.check(any(line.startswith("  isdst -1: result 1 time_t 1615707000 2021-03-14 03:30:00 ")
                     for line in gap), f"the gap's IsDst -1: {gap}")
    checks.check(any(line.startswith("  next change time_t 1615705200 (2021-03-14 07:00:00 UTC): EST")
                     for line in gap), f"the gap's change: {gap}")
    overlap = program.run(["--tz", zone, "--json", "explain", "mktime", "11", "7", "2021", "1", "30", "0"])
    value = json.loads(overlap.out_lines()[0])
    checks.check(value["kind"] == "repeated" and value["candidates"] == [1636263000, 1636266600]
                 and value["before"]["abbreviation"] == "EDT" and value["after"]["abbreviation"] == "EST"
                 and [a["isdst"] for a in value["answers"]] == [-1, 0, 1]
                 and value["answers"][1]["candidate"] == 2 and value["answers"][2]["candidate"] == 1,
                 f"the overlap: {value}")
    reading = json.loads(program.run(["--tz", zone, "--json", "explain", "localtime", "1636266600"]).out_lines()[0])
    checks.check(reading["kind"] == "repeated" and reading["offset"]["abbreviation"] == "EST"
                 and reading["local"]["hour"] == 1 and reading["local"]["isdst"] == 0
                 and reading["previous_change"]["time_t"] == 1636264800, f"a reading in the overlap: {reading}")

# The program where CCTZ's module is missing: check and explain name the
# module in one line with status 2; the other commands never need it.
if not windows:
    binary = os.path.realpath(program.command[-1])
    modules = glob.glob(os.path.join(os.path.dirname(binary), "..", "lib", "*", "convert-test", "*.so"))
    checks.check(len(modules) == 1, f"CCTZ's module beside {binary}: {modules}")
    if len(modules) == 1:
        module = os.path.realpath(modules[0])
        libdir = os.path.dirname(os.path.dirname(module))
        with tempfile.TemporaryDirectory() as tree:
            os.makedirs(os.path.join(tree, "bin"))
            os.makedirs(os.path.join(tree, "lib", os.path.basename(libdir)))
            for library in glob.glob(os.path.join(libdir, "libQuilvex.so.*")):
                os.symlink(os.path.realpath(library),
                           os.path.join(tree, "lib", os.path.basename(libdir), os.path.basename(library)))
            moved = os.path.join(tree, "bin", "convert-test")
            shutil.copy(binary, moved)
            alone = Program(program.command[:-1] + [moved])
            for arguments in (["check", "--zones", "UTC"], ["explain", "localtime", "0"]):
                result = alone.run(arguments)
                checks.check(result.status == 2 and len(result.err_lines) == 1
                             and os.path.basename(module) in result.err_lines[0],
                             f"{arguments} without CCTZ's module: status {result.status}, {result.err_lines}")
            result = alone.run(["gmtime", "0"])
            checks.check(result.status == 0 and "1970" in result.out.decode(),
                         f"gmtime without CCTZ's module: status {result.status}, {result.err_lines}")

checks.end("check and explain")
