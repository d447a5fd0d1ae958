#!/usr/bin/env bash
# Start-up time and peak memory of ConvertTest under Wine beside a bare Win32
# window of the same size and beside the same window written straight on
# Win32 (the same controls, font, resources and themed common controls), all
# cross-built here (preset windows-x64) and run in turn (A B C A B C ...) on
# one virtual X display with one running Wine server, each from exec until its
# window has been painted. Prints the medians and the ratios of the medians
# to each anchor. Usage: bench/startup/run_wine.sh [RUNS] (default 11).
# Goal: within 1.05 times the bare window's time and memory; the plain
# window's ratio shows what of the gap is ours and what is Wine's cost of the
# controls themselves.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
runs=${1:-11}

cmake --preset windows-x64 -DCONVERT_TEST_BENCH=ON >/dev/null
cmake --build build/windows-x64 --parallel 2 --target startup_convert_test startup_bare_window_win32 \
    startup_plain_form_win32 >/dev/null
# Beside Quilvex.dll, as every program of the build.
a="$root/build/windows-x64/bin/startup_convert_test.exe"
b="$root/build/windows-x64/bin/startup_bare_window_win32.exe"
c="$root/build/windows-x64/bin/startup_plain_form_win32.exe"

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

# One run: seconds from exec until the window has been painted (the program
# writes the moment, on the clock `date` reads), seconds until the process has
# ended (its shutdown included, not part of the start-up, shown beside it), and
# peak resident kilobytes of the Wine process, by GNU time.
measure() {
    local start end painted
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/one" wine "$1" >"$work/out" 2>"$work/err" ||
        { echo "$1 failed:" >&2; cat "$work/err" >&2; exit 1; }
    end=$(date +%s%N)
    painted=$(tr -d '\r' <"$work/out" | awk '$1 == "painted" {print $2}')
    [ -n "$painted" ] || { echo "$1 wrote no painting time" >&2; exit 1; }
    awk -v p=$((painted - start)) -v e=$((end - start)) -v kib="$(cat "$work/one")" \
        'BEGIN { printf "%.3f %.3f %d\n", p / 1e9, e / 1e9, kib }'
}

measure "$a" >/dev/null
measure "$b" >/dev/null
measure "$c" >/dev/null  # warm-up, not counted
for _ in $(seq "$runs"); do
    measure "$a" >>"$work/a"
    measure "$b" >>"$work/b"
    measure "$c" >>"$work/c"
done

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
# column FILE N: the median of column N.
column() { cut -d' ' -f"$2" "$1" | median; }
for x in a b c; do
    declare "${x}_time=$(column "$work/$x" 1)" "${x}_exit=$(column "$work/$x" 2)" "${x}_mem=$(column "$work/$x" 3)"
done
printf '%-32s %12s %12s %14s\n' "" "painted s" "(ended s)" "peak RSS KiB"
printf '%-32s %12s %12s %14s\n' "ConvertTest.exe" "$a_time" "($a_exit)" "$a_mem" \
    "bare Win32 window" "$b_time" "($b_exit)" "$b_mem" \
    "same window straight on Win32" "$c_time" "($c_exit)" "$c_mem"
awk -v at="$a_time" -v bt="$b_time" -v ct="$c_time" -v ae="$a_exit" -v be="$b_exit" -v ce="$c_exit" \
    -v am="$a_mem" -v bm="$b_mem" -v cm="$c_mem" 'BEGIN {
    printf "%-32s %12.3f %12s %14.3f\n", "ratio to bare (goal 1.05/1.05)", at / bt, sprintf("(%.3f)", ae / be), am / bm
    printf "%-32s %12.3f %12s %14.3f\n", "ratio to straight Win32", at / ct, sprintf("(%.3f)", ae / ce), am / cm }'
echo "$runs rounds; medians"
