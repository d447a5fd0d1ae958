#!/usr/bin/env bash
# Builds Convert Test and starts it. Where no display is reachable it says so,
# shows the window on a virtual display instead, saves a screenshot of it,
# prints where, and closes it. Safe to run again.
# The window's start-up state follows CONVERT_TEST_SHOW (normal, maximized, minimized).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh run
cmake --preset default -DCONVERT_TEST_GUI=ON >/dev/null
cmake --build build/default --parallel "$(nproc)" --target ConvertTest close_request >/dev/null
program="$root/build/default/window/ConvertTest"

display_reachable() {
    { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; } || [ -n "${WAYLAND_DISPLAY:-}" ]
}

if display_reachable; then
    exec "$program"
fi

echo "No display is reachable (DISPLAY is unset or does not answer), so Convert Test"
echo "runs on a virtual X display (Xvfb) instead, long enough for a screenshot."
. "$root/scripts/test-lib.sh"
start_xvfb "$work" || exit 1

start_program "$program"
window=$(wait_for_window) || fail "no window captioned Convert Test came up"
screenshot="$root/build/default/screenshot.png"
import -window "$window" "$screenshot"
echo "Screenshot of the window: $screenshot"
"$root/build/default/tests/window/close_request" "$window"
wait_for_exit "$PROGRAM_PID" || fail "Convert Test is still running after a close request"
echo "Closed; Convert Test ended with exit code $EXIT_CODE."
