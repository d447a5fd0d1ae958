#!/usr/bin/env bash
# Builds and runs every test: the normal build, the same suite under
# AddressSanitizer and UBSan, a short bounded run of each fuzz target, and the
# two Windows builds, 64-bit and 32-bit x86, each with its suites under Wine,
# and the web build with its suites under Node; the packages of the normal and
# the 64-bit Windows build made twice and compared (scripts/reproducible.sh).
# On a machine that runs no 32-bit programs (a kernel without 32-bit
# emulation) the x86 tests that run programs are reported skipped, which one
# line here says, and its checks of the built files still run.
# Installs what is missing first; safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Leaks inside the system's font and display libraries are not ours to mend.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
run_preset() {
    local preset=$1
    echo "=== $preset: configure and build"
    cmake --preset "$preset" >/dev/null
    cmake --build "build/$preset" -j "$jobs"
    echo "=== $preset: tests"
    ctest --test-dir "build/$preset" --output-on-failure -j "$jobs" || status=1
    # What the Windows builds' probe found, where it could not run their programs.
    local probe="build/$preset/wine-probe.txt"
    if [ -s "$probe" ]; then
        echo "=== $preset: $(cat "$probe"); its tests that run them were skipped"
    fi
}

# The normal build's and the 64-bit Windows build's packages, made again from
# a clone of the commit elsewhere and compared byte for byte.
reproducible() {
    echo "=== $1: the same packages from a second build"
    local rc=0
    ./scripts/reproducible.sh "$1" "build/$1" || rc=$?
    case $rc in
    0) ;;
    77) echo "=== $1: the comparison was skipped" ;;
    *) status=1 ;;
    esac
}

run_preset default
reproducible default
run_preset asan
run_preset fuzz
run_preset windows-x64
reproducible windows-x64
run_preset windows-x86
# The browser build: its suites under Node (cmake/emscripten.cmake says which,
# and where emscripten's tools find their modules).
run_preset web

[ $status -eq 0 ] && echo "=== every suite passed" || echo "=== some tests failed"
exit $status
