#!/usr/bin/env python3
"""What a user of convert-test sees: for each case its output lines, its
error lines and its exit status. The window's messages, each with the field
named; the results in words and in JSON; batches with blank lines, comments,
bad lines and lines no text box would hold; the usage errors.
Usage: cases.py PROGRAM..."""
import os
import select
import subprocess
import sys
import time

from cli_run import Checks, Program

UTC = ["--tz", "UTC0"]
START = "time_t 315577500 month 1 day 1 year 1980 wday 3 yday 1 hour 12 min 25 sec 0 isdst 0 serial 29221.52"
EPOCH = "time_t 0 month 1 day 1 year 1970 wday 5 yday 1 hour 0 min 0 sec 0 isdst 0 serial 25569.00"
LAST = "time_t 2147483647 month 1 day 19 year 2038 wday 3 yday 19 hour 3 min 14 sec 7 isdst 0 serial 50424.13"
TWELVE = "time_t 12 month 1 day 1 year 1970 wday 5 yday 1 hour 0 min 0 sec 12 isdst 0 serial 25569.00"
USAGE = "Run with --help for more information."


def error(text):
    return "convert-test: " + text


def zone_refused(shown):
    return error(f"--tz: {shown} is no time zone (a name of the zone data, such as America/New_York, "
                 "or a TZ rule, such as EST5EDT)")


# name, arguments, standard input (None: none), exit status, output lines, error lines
CASES = [
    # The window's start-up texts, and each field given.
    ("mktime, every field left out", UTC + ["mktime"], None, 0, [START], []),
    ("mktime, some fields left out", UTC + ["mktime", "1", "1", "1980"], None, 0, [START], []),
    ("mktime carries a day of 32", UTC + ["mktime", "1", "32", "1990", "0", "0", "0", "0"], None, 0,
     ["time_t 633830400 month 2 day 1 year 1990 wday 5 yday 32 hour 0 min 0 sec 0 isdst 0 serial 32905.00"], []),
    ("localtime in a zone of --tz", ["--tz", "EST5EDT", "localtime", "0"], None, 0,
     ["time_t 0 month 12 day 31 year 1969 wday 4 yday 365 hour 19 min 0 sec 0 isdst 0 serial 25568.79"], []),
    ("gmtime of $7FFFFFFF", ["gmtime", "$7FFFFFFF"], None, 0, [LAST], []),
    ("a leading blank", ["gmtime", " 12"], None, 0, [TWELVE], []),
    ("a plus sign", ["gmtime", "+12"], None, 0, [TWELVE], []),
    ("hexadecimal", ["gmtime", "$c"], None, 0, [TWELVE], []),
    ("JSON", ["--json", "gmtime", "0"], None, 0,
     ['{"command":"gmtime","time_t":0,"month":1,"day":1,"year":1970,"wday":5,"yday":1,"hour":0,"min":0,"sec":0,'
      '"isdst":0,"serial":"25569.00","result":1}'], []),
    ("JSON of a failed call", UTC + ["--json", "mktime", "1", "1", "2040"], None, 1,
     ['{"command":"mktime","time_t":null,"month":1,"day":1,"year":2040,"wday":0,"yday":0,"hour":12,"min":25,'
      '"sec":0,"isdst":-1,"serial":"51136.52","result":0}'], []),

    # Each message of the window, with the field named, and the status.
    ("Month not a number", ["mktime", "abc"], None, 1, [], [error("Month: 'abc' is not a valid integer value.")]),
    ("Day past the range", ["mktime", "1", "2147483648"], None, 1,
     [], [error("Day: '2147483648' is not a valid integer value.")]),
    ("Year with a sign and $", ["mktime", "1", "1", "+$7C4"], None, 1,
     [], [error("Year: '+$7C4' is not a valid integer value.")]),
    ("Hour with a blank after it", ["mktime", "1", "1", "1980", "12 "], None, 1,
     [], [error("Hour: '12 ' is not a valid integer value.")]),
    ("Min empty", ["mktime", "1", "1", "1980", "12", ""], None, 1,
     [], [error("Min: '' is not a valid integer value.")]),
    ("Sec with a tab", ["mktime", "1", "1", "1980", "12", "25", "\t0"], None, 1,
     [], [error("Sec: '\\x090' is not a valid integer value.")]),
    ("IsDST a lone $", ["mktime", "1", "1", "1980", "12", "25", "0", "$"], None, 1,
     [], [error("IsDST: '$' is not a valid integer value.")]),
    ("Time_t -2147483648", ["localtime", "-2147483648"], None, 1,
     [], [error("Time_t: '-2147483648' is not a valid integer value.")]),
    ("Time_t past 32 bits", ["gmtime", "$100000000"], None, 1,
     [], [error("Time_t: '$100000000' is not a valid integer value.")]),
    ("Time_t a word of another script", ["gmtime", "\u0661\u0662"], None, 1,
     [], [error("Time_t: '\u0661\u0662' is not a valid integer value.")]),
    ("the date encode error", UTC + ["mktime", "13", "1", "2040"], None, 1,
     [], [error("Serial: Invalid argument to date encode.")]),
    ("the time encode error", UTC + ["mktime", "1", "1", "2040", "24"], None, 1,
     [], [error("Serial: Invalid argument to time encode.")]),
    ("a failed call", UTC + ["mktime", "1", "1", "2040"], None, 1,
     ["time_t - month 1 day 1 year 2040 wday 0 yday 0 hour 12 min 25 sec 0 isdst -1 serial 51136.52 result 0"], []),

    # Batches.
    ("a batch", UTC + ["-"], b"mktime 1 1 1980 12 25 0 -1\ngmtime $7FFFFFFF\n", 0, [START, LAST], []),
    ("blank lines, comments, CR LF, no last line end", UTC + ["-"],
     b"\n   \n# a comment\n  # another\r\ngmtime 0\r\n\t\ngmtime $7FFFFFFF", 0, [EPOCH, LAST], []),
    ("a bad line and the run goes on", UTC + ["-"], b"gmtime 0\n\nmktime abc\ngmtime $7FFFFFFF\n", 1, [EPOCH, LAST],
     [error("line 3: Month: 'abc' is not a valid integer value.")]),
    ("JSON lines carry their line numbers", UTC + ["--json", "-"], b"# first\ngmtime 0\n", 0,
     ['{"line":2,"command":"gmtime","time_t":0,"month":1,"day":1,"year":1970,"wday":5,"yday":1,"hour":0,"min":0,'
      '"sec":0,"isdst":0,"serial":"25569.00","result":1}'], []),
    ("quoted words", UTC + ["-"], b'gmtime "  12"\nmktime "1" "" 1980\n', 1, [TWELVE],
     [error("line 2: Day: '' is not a valid integer value.")]),
    ("a quote left open", ["-"], b'gmtime "12\n', 1, [], [error("line 1: a double quote without its closing one")]),
    ("unknown command", ["-"], b"mktme 1\n", 1, [], [error("line 1: unknown command 'mktme' (mktime, localtime or gmtime)")]),
    ("too many fields", ["-"], b"mktime 1 2 3 4 5 6 7 8\n", 1,
     [], [error("line 1: mktime takes at most 7 fields (MONTH DAY YEAR HOUR MIN SEC ISDST), not 8")]),
    ("no time value", ["-"], b"localtime\ngmtime 1 2\n", 1,
     [], [error("line 1: localtime takes one time value (TIME_T), not 0"),
          error("line 2: gmtime takes one time value (TIME_T), not 2")]),
    ("a line too long for any command", UTC + ["-"], b"gmtime " + b"1" * 5000 + b"\ngmtime 0\n", 1, [EPOCH],
     [error("line 1: longer than 4096 bytes")]),
    ("the longest line that is read", UTC + ["-"], b"gmtime " + b" " * (4096 - 8) + b"0\n", 0, [EPOCH], []),
    ("a NUL and bytes of no character", ["-"], b"gmtime 1\x002\ngmtime \xff\xc3\n", 1,
     [], [error("line 1: Time_t: '1\\x002' is not a valid integer value."),
          error("line 2: Time_t: '\\xFF\\xC3' is not a valid integer value.")]),
    ("a control character in a command's name", ["-"], b"gm\x1btime 0\n", 1,
     [], [error("line 1: unknown command 'gm\\x1Btime' (mktime, localtime or gmtime)")]),
    ("an empty batch", ["-"], b"", 0, [], []),
    ("--batch -", UTC + ["--batch", "-"], b"gmtime 0\n", 0, [EPOCH], []),

    # Usage errors: status 2.
    ("no command", [], None, 2, [], [error("a command (mktime, localtime, gmtime, check or explain), - or --batch FILE"), USAGE]),
    ("an unknown command", ["mktme"], None, 2,
     [], [error("unknown command 'mktme' (mktime, localtime, gmtime, check or explain)"), USAGE]),
    ("localtime without its value", ["localtime"], None, 2, [], [error("localtime needs a time value (TIME_T)"), USAGE]),
    ("gmtime with two values", ["gmtime", "1", "2"], None, 2,
     [], [error("unexpected argument '2': gmtime takes one time value (TIME_T)"), USAGE]),
    ("mktime with eight fields", ["mktime", "1", "2", "3", "4", "5", "6", "7", "8"], None, 2,
     [], [error("unexpected argument '8': mktime takes at most 7 fields (MONTH DAY YEAR HOUR MIN SEC ISDST)"), USAGE]),
    ("a field that looks like an option", ["gmtime", "-$1"], None, 2,
     [], [error("unknown option '-$1' (a field text that begins with - goes after --)"), USAGE]),
    ("after --, it is a field", ["gmtime", "--", "-$1"], None, 1,
     [], [error("Time_t: '-$1' is not a valid integer value.")]),
    ("an unknown option", ["--jsn", "gmtime", "0"], None, 2,
     [], [error("unknown option '--jsn' (a field text that begins with - goes after --)"), USAGE]),
    ("--tz without its zone", ["gmtime", "0", "--tz"], None, 2, None, None),
    ("a command and a batch", ["-", "gmtime", "0"], None, 2, [], [error("either a command or a batch, not both"), USAGE]),
    ("a batch file that is not there", ["--batch", "no/such/file"], None, 2,
     [], [error("no/such/file: No such file or directory")]),

    # The program's own words for every usage error, never the parser's.
    ("an unknown command named, not its field", ["frob", "1", "2"], None, 2,
     [], [error("unknown command 'frob' (mktime, localtime, gmtime, check or explain)"), USAGE]),
    ("a command's name in capitals", ["GMTIME", "1"], None, 2,
     [], [error("unknown command 'GMTIME' (mktime, localtime, gmtime, check or explain)"), USAGE]),
    ("a command after --", ["--", "gmtime", "5"], None, 2,
     [], [error("'gmtime' after -- is a field: the command goes before --"), USAGE]),
    ("--batch twice", ["--batch", "a", "--batch", "b"], None, 2, [], [error("--batch is given more than once"), USAGE]),
    ("a flag with a value", ["--locale=de", "gmtime", "0"], None, 2, [], [error("--locale takes no value"), USAGE]),
    ("--batch with an empty name", ["--batch", ""], None, 2, [], [error("--batch needs a file (--batch FILE)"), USAGE]),
    ("--tz without its zone, in words", ["gmtime", "0", "--tz"], None, 2, [], [error("--tz needs a zone (--tz ZONE)"), USAGE]),
    ("$ with nine digits is a 32-bit value", ["gmtime", "$00000000C"], None, 0, [TWELVE], []),

    # --tz: a zone the system cannot read is refused in one line.
    ("an unknown zone", ["--tz", "Mars/Olympus", "localtime", "1625000000"], None, 2, [], [zone_refused("'Mars/Olympus'")]),
    ("a zone of garbage", ["--tz", "garbage", "gmtime", "0"], None, 2, [], [zone_refused("'garbage'")]),
    ("a zone that is a path out of the zone data", ["--tz", "../../etc/passwd", "gmtime", "0"], None, 2,
     [], [zone_refused("'../../etc/passwd'")]),
    ("an empty zone", ["--tz", "", "gmtime", "0"], None, 2, [], [zone_refused("''")]),
    ("a zone with a control character", ["--tz", "UTC\n0", "gmtime", "0"], None, 2, [], [zone_refused("'UTC\\x0A0'")]),

    # A batch's byte order mark, and answers matched to their lines.
    ("a byte order mark before the first line", UTC + ["-"], b"\xef\xbb\xbfgmtime 0\n", 0, [EPOCH], []),
    ("a byte order mark on the second line is no command's", UTC + ["-"], b"gmtime 0\n\xef\xbb\xbfgmtime 0\n", 1,
     [EPOCH], [error("line 2: unknown command '\uFEFFgmtime' (mktime, localtime or gmtime)")]),
    ("--line-numbers", UTC + ["--line-numbers", "-"], b"gmtime 0\n\nmktime abc\ngmtime $7FFFFFFF\n", 1,
     ["line 1 " + EPOCH, "line 4 " + LAST], [error("line 3: Month: 'abc' is not a valid integer value.")]),
    ("--json: a failed line's record beside the answers", UTC + ["--json", "-"], b"mktime abc\ngmtime 0\nfrob\n", 1,
     ['{"line":1,"error":"Month: \'abc\' is not a valid integer value."}',
      '{"line":2,"command":"gmtime","time_t":0,"month":1,"day":1,"year":1970,"wday":5,"yday":1,"hour":0,"min":0,'
      '"sec":0,"isdst":0,"serial":"25569.00","result":1}',
      '{"line":3,"error":"unknown command \'frob\' (mktime, localtime or gmtime)"}'],
     [error("line 1: Month: 'abc' is not a valid integer value."),
      error("line 3: unknown command 'frob' (mktime, localtime or gmtime)")]),
    ("--json: a failed command's record", ["--json", "gmtime", "1\t"], None, 1,
     ['{"error":"Time_t: \'1\\\\x09\' is not a valid integer value."}'],
     [error("Time_t: '1\\x09' is not a valid integer value.")]),
]


def system_cases(windows):
    """The cases whose answers the system decides.
    The Windows C run-time converts no time value before 1970: the call fails
    and leaves the record of zeros, which has no date serial, as the window
    shows too. A file name with a control character is none on Windows."""
    # The Windows C run-time reads TZ in its own form only; the other
    # systems read POSIX's rules and the names of their zone data.
    kathmandu = "time_t 0 month 1 day 1 year 1970 wday 5 yday 1 hour 5 min 45 sec 0 isdst 0 serial 25569.24"
    new_york = ("time_t 1625000000 month 6 day 29 year 2021 wday 3 yday 180 hour 16 min 53 sec 20 isdst 1 "
                "serial 44376.70")
    if windows:
        return [("$80000000, before 1970", ["gmtime", "--", "$80000000"], None, 1, [],
                 [error("Serial: Invalid argument to date encode.")]),
                ("a file name with a control character", ["--batch", "no/such/fi\x1ble"], None, 2,
                 [], [error("no/such/fi\\x1Ble: Invalid argument")]),
                ("a zone of the run-time's form", ["--tz", "NPT-5:45", "localtime", "0"], None, 0, [kathmandu], []),
                # A command line holds at most 32767 characters.
                ("a zone of 30 KB", ["--tz", "A" * 30000, "gmtime", "0"], None, 2,
                 [], [zone_refused("a value of 30000 bytes")]),
                ("a name of zone data, which the run-time cannot read", ["--tz", "America/New_York", "gmtime", "0"],
                 None, 2, [], [zone_refused("'America/New_York'")])]
    return [("$80000000", ["gmtime", "--", "$80000000"], None, 0,
             ["time_t -2147483648 month 12 day 13 year 1901 wday 6 yday 347 hour 20 min 45 sec 52 isdst 0 "
              "serial 713.87"], []),
            ("a file name with a control character", ["--batch", "no/such/fi\x1ble"], None, 2,
             [], [error("no/such/fi\\x1Ble: No such file or directory")]),
            ("a zone of 100 KB", ["--tz", "A" * 102400, "gmtime", "0"], None, 2,
             [], [zone_refused("a value of 102400 bytes")]),
            ("a zone of the zone data", ["--tz", "America/New_York", "localtime", "1625000000"], None, 0, [new_york], []),
            ("a zone of the zone data after a colon", ["--tz", ":America/New_York", "localtime", "1625000000"], None, 0,
             [new_york], []),
            ("a POSIX rule", ["--tz", "EST5EDT,M3.2.0,M11.1.0", "localtime", "1625000000"], None, 0, [new_york], []),
            ("a POSIX rule with a quoted name", ["--tz", "<+0545>-5:45", "localtime", "0"], None, 0, [kathmandu], []),
            ("a file of the zone data's folder that is no zone", ["--tz", "zone.tab", "gmtime", "0"], None, 2,
             [], [zone_refused("'zone.tab'")])]


def streaming(program, checks):
    """A batch's answer comes out before the next line is read: a script can
    write a line and read its answer."""
    process = subprocess.Popen(program.command + UTC + ["-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, env=program.environment())
    try:
        answers = []
        for line, answer in ((b"gmtime 0\n", EPOCH), (b"gmtime $7FFFFFFF\n", LAST)):
            process.stdin.write(line)
            process.stdin.flush()
            ready, _, _ = select.select([process.stdout], [], [], 60)
            answers.append(process.stdout.readline().decode().rstrip("\n") if ready else None)
            checks.check(answers[-1] == answer, f"streaming: {answers[-1]!r} while the input is open, not {answer!r}")
        process.stdin.close()
        checks.check(process.wait(60) == 0, f"streaming: exit status {process.returncode}")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def write_errors(program, checks):
    """Output that cannot be written is an error, of --help and --version as
    of the answers: a message and a failing exit status."""
    if not os.path.exists("/dev/full"):
        print("Skipped: the write errors (no /dev/full)")
        return
    for arguments in (["--help"], ["--version"], ["gmtime", "0"], ["mktime", "--help"], UTC + ["-"]):
        with open("/dev/full", "wb") as full:
            done = subprocess.run(program.command + arguments, input=b"gmtime 0\n" * 10000, stdout=full,
                                  stderr=subprocess.PIPE, env=program.environment(), timeout=120)
        err = [line for line in done.stderr.decode("utf-8", "replace").split("\n") if line.startswith("convert-test:")]
        checks.check(done.returncode == 2 and err == [error("writing the output: No space left on device")],
                     f"{' '.join(arguments)} >/dev/full: status {done.returncode}, {err}")


def main():
    program = Program(sys.argv[1:])
    checks = Checks()
    windows = program.command[-1].endswith(".exe")
    cases = CASES + system_cases(windows)
    for name, arguments, stdin, status, out, err in cases:
        result = program.run(arguments, stdin=stdin if stdin is not None else b"")
        checks.check(result.status == status, f"{name}: exit status {result.status}, not {status}")
        if out is not None:
            checks.check(result.out_lines() == out, f"{name}: output {result.out_lines()}, not {out}")
        if err is not None:
            checks.check(result.err_lines == err, f"{name}: errors {result.err_lines}, not {err}")
        else:
            checks.check(len(result.err_lines) == 2 and result.err_lines[-1] == USAGE and not result.out,
                         f"{name}: {result.err_lines}")

    for arguments, usage in ((["gmtime", "--help"], "Usage: convert-test gmtime [OPTIONS] TIME_T"),
                             (["localtime", "--help"], "Usage: convert-test localtime [OPTIONS] TIME_T")):
        shown = program.run(arguments)
        checks.check(shown.status == 0 and usage in shown.out_lines() and any(
            line.split()[:3] == ["TIME_T", "TEXT", "REQUIRED"] for line in shown.out_lines()),
            f"{' '.join(arguments)}: the time value not shown as required: {shown.out_lines()}")
    write_errors(program, checks)
    help = program.run(["--help"])
    checks.check(help.status == 0 and help.out_lines()[1].startswith("Usage: convert-test [OPTIONS] mktime"),
                 f"--help: status {help.status}, {help.out_lines()[:3]}")
    # The program's help lists every subcommand, however it is asked for.
    for arguments in (["--help"], ["-h"], ["--tz", "UTC0", "--help"], ["--json", "-h"]):
        shown = program.run(arguments)
        listed = [line.split()[0] for line in shown.out_lines() if line.startswith("  ") and line.split()]
        checks.check(shown.status == 0 and all(name in listed for name in ("mktime", "localtime", "gmtime")),
                     f"{' '.join(arguments)}: the subcommands not all listed: {shown.out_lines()}")
    version = program.run(["--version"])
    checks.check(version.status == 0 and version.out_lines()[0].startswith("convert-test "),
                 f"--version: status {version.status}, {version.out_lines()}")
    streaming(program, checks)
    checks.end(f"{len(cases)} cases, --help, --version and a batch read as it streams")


main()
