#!/usr/bin/env bash
# Start-up time and peak memory of ConvertTest under Wine beside a bare Win32
# window of the same size, both cross-built here (preset windows-x64) and run
# in turn (A B A B ...) on one virtual X display with one running Wine
# server, each from exec until its window has been painted. Prints the
# medians and the ratios of the medians. Usage: bench/startup/run_wine.sh [RUNS]
# (default 11). Goal: within 1.05 times the bare window's time and memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
runs=${1:-11}

cmake --preset windows-x64 -DCONVERT_TEST_BENCH=ON >/dev/null
cmake --build build/windows-x64 --parallel 2 --target startup_convert_test startup_bare_window_win32 >/dev/null
# Beside Quilvex.dll, as every program of the build.
a="$root/build/windows-x64/bin/startup_convert_test.exe"
b="$root/build/windows-x64/bin/startup_bare_window_win32.exe"

. "$root/scripts/xvfb.sh"
make_work_dir
. "$root/scripts/wine.sh"
# The display first: the Wine session's desktop is made on it.
start_xvfb "$work" || exit 1
wine_prefix "$root/build/windows-x64/wine-prefix-windows"
end_wine_session
# One Wine server for every run, so that none pays for starting it.
wineserver -p 60
stop_at_exit wineserver -k

# One run: wall seconds and peak resident kilobytes of the Wine process, by GNU time.
measure() {
    /usr/bin/time -f "%e %M" -o "$work/one" wine "$1" >/dev/null 2>&1 || { echo "$1 failed" >&2; exit 1; }
    cat "$work/one"
}

measure "$a" >/dev/null
measure "$b" >/dev/null  # warm-up, not counted
for _ in $(seq "$runs"); do
    measure "$a" >>"$work/a"
    measure "$b" >>"$work/b"
done

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
a_time=$(cut -d' ' -f1 "$work/a" | median); b_time=$(cut -d' ' -f1 "$work/b" | median)
a_mem=$(cut -d' ' -f2 "$work/a" | median); b_mem=$(cut -d' ' -f2 "$work/b" | median)
printf '%-26s %12s %14s\n' "" "wall s" "peak RSS KiB"
printf '%-26s %12s %14s\n' "ConvertTest.exe" "$a_time" "$a_mem" "bare Win32 window" "$b_time" "$b_mem"
awk -v at="$a_time" -v bt="$b_time" -v am="$a_mem" -v bm="$b_mem" 'BEGIN {
    printf "%-26s %12.3f %14.3f\n", "ratio (goal 1.05/1.05)", at / bt, am / bm }'
