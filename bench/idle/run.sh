#!/usr/bin/env bash
# The idle cost of a long field text: the program on a virtual X display, a
# text of SIZE bytes (default 1 MB) pasted into the focused month field, then
# the processor time it takes over 10 seconds of doing nothing, beside the
# same with the field's own short text. Not a test: prints figures.
# Usage: bench/idle/run.sh [PROGRAM] [SIZE]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$root/build/default/window/ConvertTest}
size=${2:-1048576}
seconds=10

. "$root/scripts/test-lib.sh"
start_xvfb "$work" || exit 1

ticks() {  # user plus system time of process $1, in clock ticks
    awk '{print $14 + $15}' "/proc/$1/stat"
}

measure() {  # label, then whether to paste
    start_program "$program" >/dev/null 2>&1
    local app=$PROGRAM_PID window
    window=$(wait_for_window) || fail "no window captioned Convert Test came up"
    xdotool windowfocus --sync "$window"
    if [ "$2" = paste ]; then
        head -c "$size" /dev/zero | tr '\0' 7 | xclip -selection clipboard -i
        xdotool key --clearmodifiers ctrl+v
    fi
    sleep 3  # the paste and its layout settle
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(ticks "$app")
    sleep "$seconds"
    after=$(ticks "$app")
    awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v l="$1" \
        'BEGIN { printf "%-32s %6.2f s of processor time in %d s idle: %5.1f %% of a core\n", l, t / hz, s, 100 * t / hz / s }'
    stop_program "$app"
}

measure "short texts, edMon focused" none
measure "$size bytes pasted into edMon" paste
