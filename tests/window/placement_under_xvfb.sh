#!/usr/bin/env bash
# The window on screens it does not fit as designed, framed by a window
# manager: on 800 by 600 it moves left and keeps its size; with QT_SCALE_FACTOR
# 2 and 3 on 1024 by 768 (512 by 384 and 341 by 256 device-independent pixels)
# it moves and, at 3, shrinks; in every case all of it is on the screen.
# Usage: placement_under_xvfb.sh BUILD_DIR CLOSE_REQUEST_TOOL DESIGN_TOOL
set -euo pipefail
build=$1
close_request=$2
read -r left top width height <<<"$("$3" bounds)"
export LC_ALL=C.UTF-8 TZ=UTC

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"
need_command Xvfb xvfb
need_command openbox openbox
need_command xdotool xdotool
need_command xprop x11-utils
need_command xwininfo x11-utils

cmake --install "$build" --prefix "$work/usr" >/dev/null

# screen | QT_SCALE_FACTOR | outer rectangle expected exactly, or "inside":
# the design's where it fits, on 800 by 600 moved left to the screen's edge
rows=(
    "1024x768|1|$left $top $width $height"
    "800x600|1|$((800 - width)) $top $width $height"
    "1024x768|2|inside"
    "1024x768|3|inside"
)
# The frame is all on the screen, or exactly where the row says.
framed_where_expected() {
    geometry=$(framed_geometry "$window" 2>/dev/null || true)
    read -r gx gy gw gh <<<"$geometry"
    if [ "$expected" = inside ]; then
        [ -n "$gh" ] && [ "$gx" -ge 0 ] && [ "$gy" -ge 0 ] && [ $((gx + gw)) -le "$sw" ] &&
            [ $((gy + gh)) -le "$sh" ]
    else
        [ "$geometry" = "$expected" ]
    fi
}
for row in "${rows[@]}"; do
    IFS='|' read -r screen scale expected <<<"$row"
    name="$screen at scale $scale"
    mkdir -p "$work/$screen-$scale"
    start_xvfb "$work/$screen-$scale" "$screen" || fail "$name: no virtual display"
    start_window_manager "$work" || fail "$name: no window manager"

    QT_SCALE_FACTOR=$scale start_program "$work/usr/bin/ConvertTest" 2>"$work/program.log"
    window=$(wait_for_window) || fail "$name: no window: $(cat "$work/program.log")"
    IFS=x read -r sw sh <<<"$screen"
    # The window manager may take a moment to frame it.
    wait_until 5 framed_where_expected ||
        fail "$name: outer $geometry, not ${expected/inside/all on the $screen screen}"
    [ -n "${PLACEMENT_SHOTS:-}" ] && import -window root "$PLACEMENT_SHOTS/$screen-$scale.png"
    "$close_request" "$window"
    expect_exit 0 "$PROGRAM_PID" "$name: after a close request"
    stop_program "$WM_PID"
    stop_program "$XVFB_PID"
    pass "$name: the outer rectangle $geometry is on the screen"
done
