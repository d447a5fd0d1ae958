#!/usr/bin/env bash
# The installed program, started as a user starts it, on a virtual X display:
# it opens a window captioned "Convert Test", a close request ends it with exit
# code 0, and without its time library the loader refuses to start it.
# Usage: program_under_xvfb.sh BUILD_DIR CLOSE_REQUEST_TOOL
set -euo pipefail
build=$1
close_request=$2

work=$(mktemp -d)
xvfb=""
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/usr" >/dev/null

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
start_xvfb "$work" || fail "no virtual display"
xvfb=$XVFB_PID

# Case 1: it opens and a close request ends it with exit code 0.
"$work/usr/bin/ConvertTest" 2>"$work/program.log" &
program=$!
window=$(timeout 20 xdotool search --sync --name '^Convert Test$' | head -n 1) ||
    fail "no window captioned Convert Test: $(cat "$work/program.log")"
[ "$(xdotool getwindowname "$window")" = "Convert Test" ] || fail "wrong caption"
"$close_request" "$window"
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || fail "exit code $status after a close request"
echo "PASS: opens as \"Convert Test\"; a close request ends it with exit code 0"

# Case 2: with the time library missing it does not start.
rm -f "$work"/usr/lib*/libQuilvex.so* "$work"/usr/lib/*/libQuilvex.so*
status=0
timeout 20 "$work/usr/bin/ConvertTest" 2>"$work/missing.log" || status=$?
[ "$status" -ne 0 ] || fail "started without its time library"
[ "$status" -ne 124 ] || fail "ran on without its time library"
grep -q "libQuilvex.so" "$work/missing.log" || fail "no loader message: $(cat "$work/missing.log")"
echo "PASS: without libQuilvex.so the loader stops it: $(cat "$work/missing.log")"
