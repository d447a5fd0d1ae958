"""Running convert-test in a test: the program's command (a Wine loader may
come first), its lines of output and error, its exit status, and the skip
that CTest reports."""
import json
import os
import re
import subprocess
import sys
import tempfile

SKIP = 77


def skip(reason):
    print(f"Skipped: {reason}")
    sys.exit(SKIP)


class Program:
    def __init__(self, command):
        self.command = list(command)

    def environment(self, env=None):
        """The test's environment without TZ: a case sets its zone itself."""
        environment = dict(os.environ)
        environment.pop("TZ", None)
        environment.update(env or {})
        return environment

    def run(self, arguments, stdin=b"", env=None, timeout=600):
        environment = self.environment(env)
        # Files, not pipes: a Wine server that the program starts inherits
        # its streams and holds a pipe open long after the program has ended.
        with tempfile.TemporaryFile() as given, tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            given.write(stdin)
            given.seek(0)
            done = subprocess.run(self.command + list(arguments), stdin=given, stdout=out, stderr=err,
                                  env=environment, timeout=timeout)
            out.seek(0)
            err.seek(0)
            return Result(done.returncode, out.read(), err.read())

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
        """The answers of a --json batch by line; a failed line's record is
        in json_errors_by_line."""
        results = {}
        for text in self.out_lines():
            value = json.loads(text)
            if "error" not in value:
                results[value["line"]] = value
        return results

    def json_errors_by_line(self):
        errors = {}
        for text in self.out_lines():
            value = json.loads(text)
            if "error" in value:
                errors[value["line"]] = value["error"]
        return errors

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
