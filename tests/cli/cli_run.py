"""Running convert-test in a test: the program's command (a Wine loader may
come first), its lines of output and error, its exit status, and the skip
that CTest reports."""
import json
import os
import re
import subprocess
import sys

SKIP = 77


def skip(reason):
    print(f"Skipped: {reason}")
    sys.exit(SKIP)


class Program:
    def __init__(self, command):
        self.command = list(command)

    def run(self, arguments, stdin=b"", env=None, timeout=600):
        environment = dict(os.environ)
        environment.pop("TZ", None)
        environment.update(env or {})
        done = subprocess.run(self.command + list(arguments), input=stdin, capture_output=True,
                              env=environment, timeout=timeout)
        return Result(done.returncode, done.stdout, done.stderr)

    def batch(self, lines, arguments=(), env=None):
        text = "".join(line + "\n" for line in lines).encode()
        return self.run(list(arguments) + ["-"], stdin=text, env=env)


class Result:
    def __init__(self, status, out, err):
        self.status = status
        self.out = out
        # Wine may add lines of its own on the error stream: only the program's count.
        self.err_lines = [line for line in err.decode("utf-8", "replace").split("\n")
                          if line.startswith("convert-test:") or line.startswith("Run with")]

    def out_lines(self):
        return self.out.decode("utf-8", "replace").split("\n")[:-1]

    def json_by_line(self):
        results = {}
        for text in self.out_lines():
            value = json.loads(text)
            results[value["line"]] = value
        return results

    def errors_by_line(self):
        errors = {}
        for text in self.err_lines:
            m = re.match(r"convert-test: line (\d+): (.*)$", text)
            if m:
                errors[int(m.group(1))] = m.group(2)
        return errors


class Checks:
    """Counts failures and passes; the script's exit status."""

    def __init__(self):
        self.failures = 0
        self.passes = 0

    def check(self, ok, what):
        if ok:
            self.passes += 1
        else:
            self.failures += 1
            if self.failures <= 40:
                print(f"FAIL: {what}")
        return ok

    def end(self, summary):
        if self.failures:
            print(f"{self.failures} checks failed, {self.passes} passed")
            sys.exit(1)
        print(f"PASS: {summary} ({self.passes} checks)")
        sys.exit(0)
