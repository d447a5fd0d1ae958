#!/usr/bin/env bash
# Start-up without a window system: no display reachable, DISPLAY unset, an
# unknown -platform. Each ends at once with one line on stderr that names the
# reason, and exit code 1: no signal, no core file.
# Usage: startup_failures.sh BUILD_DIR
set -euo pipefail
build=$1

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"

cmake --install "$build" --prefix "$work/usr" >/dev/null
program="$work/usr/bin/ConvertTest"

# A display number with no server behind it.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# name | expected reason | env arguments... then program arguments after "--"
rows=(
    "no display reachable|could not connect to display :$free|DISPLAY=:$free QT_QPA_PLATFORM=xcb --"
    "DISPLAY unset|could not connect to display (DISPLAY is not set)|-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb --"
    "an unknown -platform|Could not find the Qt platform plugin \"nosuch\"|-u QT_QPA_PLATFORM -- -platform nosuch"
)
for row in "${rows[@]}"; do
    IFS="|" read -r name reason arguments <<<"$row"
    read -r -a words <<<"$arguments"
    env_args=()
    program_args=()
    seen=""
    for w in "${words[@]}"; do
        if [ "$w" = -- ]; then seen=1
        elif [ -n "$seen" ]; then program_args+=("$w")
        else env_args+=("$w"); fi
    done
    status=0
    (cd "$work" && ulimit -c 0 && timeout 20 env "${env_args[@]}" "$program" "${program_args[@]}") \
        >"$work/out.log" 2>"$work/err.log" || status=$?
    [ "$status" -eq 1 ] || fail "$name: exit code $status, not 1: $(cat "$work/err.log")"
    [ "$(wc -l <"$work/err.log")" -eq 1 ] || fail "$name: not one line on stderr: $(cat "$work/err.log")"
    # The line names the program by the title its window would have had.
    expected="Converttest: cannot start: $reason"
    expect_equal "$name: its message" "$(cat "$work/err.log")" "$expected"
    [ ! -s "$work/out.log" ] || fail "$name: wrote to stdout: $(cat "$work/out.log")"
    pass "$name: exit code 1 with \"$expected\""
done
