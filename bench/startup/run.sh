#!/usr/bin/env bash
# Start-up time and peak memory of Convert Test beside two anchors, all built
# here and run in turn (A B C A B C ...) on one virtual X display, each from
# exec until its window is on the screen:
#  - a bare Qt 6 window of the same size (draws no text, loads no fonts);
#  - the same window written straight on Qt 6 Widgets (ten labels, ten edits,
#    three buttons with a picture, a status bar), with no layer of ours.
# Prints min and median per program, and the ratios of Convert Test to each
# anchor, as the median of the round-by-round ratios.
# Usage: bench/startup/run.sh [RUNS] (default 11).
# Goals: within 1.15 times the bare window's time and 1.1 times its memory;
# within 1.05 times the plain form's time and 1.02 times its memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
runs=${1:-11}

cmake --preset bench -DCONVERT_TEST_GUI=ON >/dev/null
cmake --build build/bench --parallel "$(nproc)" \
    --target startup_convert_test startup_bare_window startup_plain_form >/dev/null
dir="$root/build/bench/bench/startup"
names=(convert_test bare_window plain_form)

. "$root/scripts/test-lib.sh"
start_xvfb "$work" || exit 1
# All three on the virtual display, none on a desktop's Wayland.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
export TZ=UTC

# One run: wall seconds (the shell's clock, to the microsecond) and peak
# resident kilobytes (GNU time).
measure() {
    local start=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o "$work/one" "$dir/startup_$1" >/dev/null 2>&1
    local end=$EPOCHREALTIME
    echo "$(awk -v s="$start" -v e="$end" 'BEGIN {printf "%.4f", e - s}') $(cat "$work/one")"
}

for name in "${names[@]}"; do measure "$name" >/dev/null; done  # warm-up, not counted
for _ in $(seq "$runs"); do
    for name in "${names[@]}"; do measure "$name" >>"$work/$name"; done
done

median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
minimum() { sort -g | head -n 1; }
column() { cut -d' ' -f"$1" "$work/$2"; }
# Round-by-round ratio of Convert Test to an anchor in one column.
ratio() { paste -d' ' <(column "$1" convert_test) <(column "$1" "$2") | awk '{print ($2 > 0) ? $1 / $2 : 0}' | median; }

printf '%-24s %10s %10s %14s %14s\n' "" "min s" "median s" "min RSS KiB" "median RSS KiB"
for name in "${names[@]}"; do
    printf '%-24s %10s %10s %14s %14s\n' "$name" "$(column 1 "$name" | minimum)" "$(column 1 "$name" | median)" \
        "$(column 2 "$name" | minimum)" "$(column 2 "$name" | median)"
done
printf '%-24s %10s %10s\n' "ratio (median of rounds)" "time" "memory"
printf '%-24s %10.3f %10.3f   goal 1.15 / 1.1\n' "  to bare_window" "$(ratio 1 bare_window)" "$(ratio 2 bare_window)"
printf '%-24s %10.3f %10.3f   goal 1.05 / 1.02\n' "  to plain_form" "$(ratio 1 plain_form)" "$(ratio 2 plain_form)"
