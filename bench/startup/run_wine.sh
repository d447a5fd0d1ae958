#!/usr/bin/env bash
# Start-up time and peak memory of ConvertTest under Wine beside a bare Win32
# window of the same size and beside the same window written straight on
# Win32 (the same controls, font, resources and themed common controls), for
# both Windows builds side by side: the 64-bit one (preset windows-x64) and the
# 32-bit x86 one (preset windows-x86), each program started through its
# build's own Wine loader. All run in turn (x64 A B C, x86 A B C, again ...) on
# one virtual X display with one running Wine server, in one 64-bit prefix,
# each from exec until its window has been painted. Prints the medians and the
# ratios of the medians to each anchor, build by build.
# Usage: bench/startup/run_wine.sh [RUNS] (default 11).
# Goal, for each build: within 1.05 times the time and 1.02 times the memory of
# the same window straight on Win32; the bare window's ratio shows what the
# controls themselves cost under Wine. Where this machine runs no 32-bit
# programs, one line says so and only the 64-bit build is measured.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
runs=${1:-11}

. "$root/scripts/test-lib.sh"

# build ARCH: configures and builds the three programs of windows-ARCH and
# sets loader_ARCH, the build's Wine loader; fails when this machine cannot
# run that build's programs, with the line that says why.
builds=()
build() {
    local arch=$1 bits=64 dir="$root/build/windows-$1" loader why
    [ "$arch" = x86 ] && bits=32
    cmake --preset "windows-$arch" -DCONVERT_TEST_BENCH=ON >/dev/null
    loader=$(build_wine_loader "$dir")
    why=$(wine_cannot_run "$loader" "$bits") || { echo "$arch: $why: not measured"; return 1; }
    cmake --build "$dir" --parallel 2 --target startup_convert_test startup_bare_window_win32 \
        startup_plain_form_win32 >/dev/null
    declare -g "loader_$arch=$loader"
    builds+=("$arch")
}
build x64
build x86 || true

start_wine_session "$root/build/windows-x64/wine-prefix-windows" || give_up "no virtual display or Wine session"
# One Wine server for every run, so that none pays for starting it.
wineserver -p 60
stop_at_exit stop_wine_session

# One run of PROGRAM through LOADER: seconds from exec until the window has
# been painted (the program writes the moment, on the clock `date` reads),
# seconds until the process has ended (its shutdown included, not part of the
# start-up, shown beside it), and peak resident kilobytes of the Wine process,
# by GNU time.
measure() {
    local loader=$1 program=$2 start end painted
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/one" "$loader" "$program" >"$work/out" 2>"$work/err" ||
        give_up "$program failed: $(cat "$work/err")"
    end=$(date +%s%N)
    painted=$(tr -d '\r' <"$work/out" | awk '$1 == "painted" {print $2}')
    [ -n "$painted" ] || give_up "$program wrote no painting time"
    awk -v p=$((painted - start)) -v e=$((end - start)) -v kib="$(cat "$work/one")" \
        'BEGIN { printf "%.3f %.3f %d\n", p / 1e9, e / 1e9, kib }'
}

programs=(a:startup_convert_test b:startup_bare_window_win32 c:startup_plain_form_win32)
# round FILE_SUFFIX: every program of every build once, results appended to
# $work/ARCH-X (or thrown away for the warm-up).
round() {
    local arch entry loader
    for arch in "${builds[@]}"; do
        loader="loader_$arch"
        for entry in "${programs[@]}"; do
            measure "${!loader}" "$root/build/windows-$arch/bin/${entry#*:}.exe" >>"$work/$arch-${entry%%:*}$1"
        done
    done
}
round .warm-up  # not counted
for _ in $(seq "$runs"); do round ""; done

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
# column FILE N: the median of column N.
column() { cut -d' ' -f"$2" "$1" | median; }
printf '%-40s %12s %12s %14s\n' "" "painted s" "(ended s)" "peak RSS KiB"
for arch in "${builds[@]}"; do
    for x in a b c; do
        f="$work/$arch-$x"
        declare "${x}_time=$(column "$f" 1)" "${x}_exit=$(column "$f" 2)" "${x}_mem=$(column "$f" 3)"
    done
    printf '%-40s %12s %12s %14s\n' "$arch ConvertTest.exe" "$a_time" "($a_exit)" "$a_mem" \
        "$arch bare Win32 window" "$b_time" "($b_exit)" "$b_mem" \
        "$arch same window straight on Win32" "$c_time" "($c_exit)" "$c_mem"
    awk -v arch="$arch" -v at="$a_time" -v bt="$b_time" -v ct="$c_time" -v ae="$a_exit" -v be="$b_exit" \
        -v ce="$c_exit" -v am="$a_mem" -v bm="$b_mem" -v cm="$c_mem" 'BEGIN {
        printf "%-40s %12.3f %12s %14.3f\n", arch " ratio to bare", at / bt, sprintf("(%.3f)", ae / be), am / bm
        printf "%-40s %12.3f %12s %14.3f\n", arch " ratio to straight (goal 1.05/1.02)", at / ct,
            sprintf("(%.3f)", ae / ce), am / cm }'
done
echo "$runs rounds; medians"
