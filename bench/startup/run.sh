#!/usr/bin/env bash
# Start-up time and peak memory of Convert Test beside a bare Qt 6 window,
# both built here and run in turn (A B A B ...) on one virtual X display, each
# from exec until its window is on the screen. Prints the medians and the
# ratios of the medians. Usage: bench/startup/run.sh [RUNS] (default 11).
# Goal: within 1.15 times the bare window's time and 1.1 times its memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
runs=${1:-11}

cmake --preset bench -DCONVERT_TEST_GUI=ON >/dev/null
cmake --build build/bench --parallel "$(nproc)" --target startup_convert_test startup_bare_window >/dev/null
a="$root/build/bench/bench/startup/startup_convert_test"
b="$root/build/bench/bench/startup/startup_bare_window"

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
. "$root/scripts/xvfb.sh"
start_xvfb "$work" || exit 1
xvfb=$XVFB_PID

# One run: wall seconds and peak resident kilobytes, by GNU time.
measure() { /usr/bin/time -f "%e %M" -o "$work/one" "$1" >/dev/null 2>&1; cat "$work/one"; }

measure "$a" >/dev/null
measure "$b" >/dev/null  # warm-up, not counted
for _ in $(seq "$runs"); do
    measure "$a" >>"$work/a"
    measure "$b" >>"$work/b"
done

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
a_time=$(cut -d' ' -f1 "$work/a" | median); b_time=$(cut -d' ' -f1 "$work/b" | median)
a_mem=$(cut -d' ' -f2 "$work/a" | median); b_mem=$(cut -d' ' -f2 "$work/b" | median)
printf '%-22s %12s %14s\n' "" "wall s" "peak RSS KiB"
printf '%-22s %12s %14s\n' "Convert Test" "$a_time" "$a_mem" "bare Qt window" "$b_time" "$b_mem"
awk -v at="$a_time" -v bt="$b_time" -v am="$a_mem" -v bm="$b_mem" 'BEGIN {
    printf "%-22s %12.3f %14.3f\n", "ratio (goal 1.15/1.1)", at / bt, am / bm }'
