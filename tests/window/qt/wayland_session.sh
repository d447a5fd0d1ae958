#!/usr/bin/env bash
# The window on a Wayland desktop, played by a headless Weston:
#  1. on Wayland itself (Qt's Wayland plugin) the window comes up, its commands
#     work, an error is reported and the hint line follows the pointer
#     (WaylandWindowTest, which says how the pointer is driven), and again
#     on a Weston nested in a virtual X display whose pointer the test moves;
#  2. the program started with only Wayland on offer runs natively on it;
#  3. with XWayland beside it the program takes X, where its designed place
#     holds, and a close request ends it with exit code 0;
#  4. the user's own QT_QPA_PLATFORM=wayland still wins over XWayland;
#  5. a DISPLAY that nothing answers falls back to Wayland.
# Skips (exit code 77) only where Weston cannot start here.
# Usage: wayland_session.sh WINDOW_TEST PROGRAM CLOSE_REQUEST_TOOL DESIGN_TOOL
set -euo pipefail
window_test=$1
program=$2
close_request=$3
read -r designed_left designed_top _ <<<"$("$4" bounds)"

. "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/test-lib.sh"
chmod 700 "$work"

# A compositor wants a private runtime folder of its own user (CI runs as
# root without one).
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
export TZ=UTC LC_ALL=C.UTF-8
# The window paints into shared memory. Left to itself, Qt's Wayland client
# also opens an EGL display, which loads Mesa's software driver for nothing
# here; under the sanitizers that driver's own leak is then reported from a
# module already unloaded, past any suppression by name.
export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none

# start_weston NAME [OPTION...]: a headless Weston on socket NAME, unless
# the options name another backend; sets WESTON_PID. Returns 1 with its log
# on stderr when it does not come up.
start_weston() {
    local name=$1
    shift
    command -v weston >/dev/null || { echo "weston is not installed" >&2; return 1; }
    start_program weston --backend=headless-backend.so --no-config --idle-time=0 --socket="$name" "$@" \
        >"$work/$name.log" 2>&1
    WESTON_PID=$PROGRAM_PID
    wait_until 10 weston_settled "$name" || true
    [ -S "$XDG_RUNTIME_DIR/$name" ] && return 0
    echo "Weston did not start: $(cat "$work/$name.log")" >&2
    return 1
}
# weston_settled NAME: Weston's socket NAME is there, or Weston has ended.
weston_settled() { [ -S "$XDG_RUNTIME_DIR/$1" ] || ! kill -0 "$WESTON_PID" 2>/dev/null; }

# all_passed LOG: the window test ran its cases and none failed or was
# skipped (GoogleTest's summary).
all_passed() {
    grep -q '^\[  PASSED  \] [1-9][0-9]* test' "$1" && ! grep -q '^\[  \(FAILED  \|SKIPPED \)\]' "$1"
}

# is_wayland_client LOG: the program made its window as a Wayland toplevel
# (the client's own protocol trace, WAYLAND_DEBUG=client, shows it).
is_wayland_client() { grep -q 'xdg_toplevel@[0-9]*\.set_title("Convert Test")' "$1"; }

# run_briefly LOG: starts the program with the environment as it is, lets it
# come up, and ends it; fails when it ended by itself.
run_briefly() {
    local log=$1
    WAYLAND_DEBUG=client start_program "$program" >"$log" 2>&1
    wait_until 10 came_up_or_ended "$log" || true
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended by itself: $(grep -v '^\[' "$log" | head -5)"
    stop_program "$PROGRAM_PID"
}
came_up_or_ended() { is_wayland_client "$1" || ! kill -0 "$PROGRAM_PID" 2>/dev/null; }

start_weston wayland-plain || skip "Weston cannot start here"
export WAYLAND_DISPLAY=wayland-plain

# Case 1: the window on Wayland, from inside the program.
QT_QPA_PLATFORM=wayland "$window_test" >"$work/window_test.log" 2>&1 ||
    fail "the window on Wayland: $(cat "$work/window_test.log")"
all_passed "$work/window_test.log" || fail "$(cat "$work/window_test.log")"
pass "on Wayland the window comes up, runs its commands, reports, and its hint line follows the pointer: $(grep '^\[  PASSED  \]' "$work/window_test.log")"

# Case 1, with a pointer that goes through the compositor: Weston's X11
# backend on a virtual X display, which gives it a pointer of its own.
start_xvfb "$work" || fail "no virtual display for the nested Weston"
host=$DISPLAY
start_weston wayland-nested --backend=x11-backend.so --use-pixman --width=1024 --height=768 ||
    fail "Weston did not start on the virtual display"
unset DISPLAY
WAYLAND_DISPLAY=wayland-nested QT_QPA_PLATFORM=wayland CONVERT_TEST_HOST_DISPLAY=$host \
    "$window_test" >"$work/window_test_nested.log" 2>&1 ||
    fail "the window on a nested Weston: $(cat "$work/window_test_nested.log")"
all_passed "$work/window_test_nested.log" || fail "$(cat "$work/window_test_nested.log")"
pass "the same with the compositor's own pointer: $(grep -o 'the window.s corner there: [0-9,x on]*' "$work/window_test_nested.log" | head -n 1); $(grep '^\[  PASSED  \]' "$work/window_test_nested.log")"

# Case 2: only Wayland on offer: the program runs natively there.
run_briefly "$work/native.log"
is_wayland_client "$work/native.log" || fail "no Wayland window without XWayland: $(grep -v '^\[' "$work/native.log" | head -5)"
pass "with only Wayland on offer the program makes its window on Wayland"

# Case 3: Weston with XWayland: the program takes X.
start_weston wayland-x --xwayland || fail "Weston with XWayland did not start"
export WAYLAND_DISPLAY=wayland-x
xwayland_listening() {
    display=$(grep -o 'xserver listening on display :[0-9]*' "$work/wayland-x.log" | grep -o ':[0-9]*$' || true)
    [ -n "$display" ]
}
wait_until 10 xwayland_listening || fail "XWayland did not come up: $(cat "$work/wayland-x.log")"
export DISPLAY=$display
WAYLAND_DEBUG=client start_program "$program" >"$work/x.log" 2>&1
window=$(wait_for_window "Convert Test" 30) ||
    fail "no window on XWayland's display $display: $(grep -v '^\[' "$work/x.log" | head -5)"
! is_wayland_client "$work/x.log" || fail "a Wayland window although XWayland was there"
# Weston frames X windows itself, inside a frame window with a 32-pixel
# shadow all round, and publishes no frame extents: the frame's visible
# corner is the frame window's corner plus the shadow.
frame=$(window_parent "$window")
frame_at_design() {
    local x y
    read -r x y _ _ <<<"$(window_geometry "$frame")"
    corner="$((x + 32)) $((y + 32))"
    [ "$corner" = "$designed_left $designed_top" ]
}
wait_until 5 frame_at_design || expect_equal "under XWayland the frame's corner" "$corner" "$designed_left $designed_top"
"$close_request" "$window"
expect_exit 0 "$PROGRAM_PID" "after a close request on XWayland"
pass "with XWayland beside Wayland the program takes X ($display), its frame at the design's $corner; a close request ends it with 0"

# Case 4: the user's choice of Wayland stands.
QT_QPA_PLATFORM=wayland run_briefly "$work/chosen.log"
is_wayland_client "$work/chosen.log" || fail "QT_QPA_PLATFORM=wayland did not give a Wayland window"
pass "QT_QPA_PLATFORM=wayland keeps the window on Wayland beside XWayland"

# Case 5: an X display that nothing answers: Wayland after all.
DISPLAY=:9999 run_briefly "$work/stale.log"
is_wayland_client "$work/stale.log" || fail "no fallback to Wayland from a dead DISPLAY: $(grep -v '^\[' "$work/stale.log" | head -5)"
pass "a DISPLAY that nothing answers falls back to Wayland"
