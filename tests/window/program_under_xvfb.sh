#!/usr/bin/env bash
# The installed program, started as a user starts it, on a virtual X display:
# it opens a window captioned "Convert Test", a close request ends it with exit
# code 0, a window manager's frame leaves the outer size as designed, and
# without its time library the loader refuses to start it.
# Usage: program_under_xvfb.sh BUILD_DIR CLOSE_REQUEST_TOOL DESIGN_TOOL
set -euo pipefail
build=$1
close_request=$2
designed=$("$3" bounds)

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"
need_command Xvfb xvfb
need_command openbox openbox
need_command xdotool xdotool
need_command xprop x11-utils
need_command xwininfo x11-utils

cmake --install "$build" --prefix "$work/usr" >/dev/null

start_xvfb "$work" || fail "no virtual display"

# Case 1: it opens and a close request ends it with exit code 0.
start_program "$work/usr/bin/ConvertTest" 2>"$work/program.log"
window=$(wait_for_window) || fail "no window captioned Convert Test: $(cat "$work/program.log")"
expect_equal "the caption" "$(xdotool getwindowname "$window")" "Convert Test"
"$close_request" "$window"
expect_exit 0 "$PROGRAM_PID" "after a close request"
pass "opens as \"Convert Test\"; a close request ends it with exit code 0"

# Case 2: under a window manager that frames it, the outer size and place
# are the design's: the frame comes out of the client area, not on top of it.
start_window_manager "$work" || fail "no window manager"
start_program "$work/usr/bin/ConvertTest" 2>"$work/program.log"
window=$(wait_for_window) || fail "no framed window: $(cat "$work/program.log")"
# The window manager may take a moment to frame and place the window.
framed_as_designed() {
    geometry=$(framed_geometry "$window" 2>/dev/null || true)
    [ "$geometry" = "$designed" ]
}
wait_until 5 framed_as_designed ||
    fail "outer geometry $geometry, not $designed ($(xprop -id "$window" _NET_FRAME_EXTENTS))"
"$close_request" "$window"
expect_exit 0 "$PROGRAM_PID" "after a close request under the window manager"
stop_program "$WM_PID"
pass "framed by a window manager, the window's outside is the design's: $geometry"

# Case 3: with the time library missing it does not start.
rm -f "$work"/usr/lib*/libQuilvex.so* "$work"/usr/lib/*/libQuilvex.so*
status=0
timeout 20 "$work/usr/bin/ConvertTest" 2>"$work/missing.log" || status=$?
[ "$status" -ne 0 ] || fail "started without its time library"
[ "$status" -ne 124 ] || fail "ran on without its time library"
grep -q "libQuilvex.so" "$work/missing.log" || fail "no loader message: $(cat "$work/missing.log")"
pass "without libQuilvex.so the loader stops it: $(cat "$work/missing.log")"
