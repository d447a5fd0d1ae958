#!/usr/bin/env bash
# The installed Windows program under Wine on a virtual X display, started as
# a user starts it: the window "Convert Test" at its designed place and outer
# size, the start-up values, the error report for a bad month, the exit code
# after a close request, and no start without its time library.
# Usage: program_under_wine.sh BUILD_DIR INSPECT_EXE DESIGN_EXE
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/wine-test-lib.sh"
installed_program_session "$1" "$2"
designed=$(wine_output "$3" bounds) || fail "the design's bounds: $designed"

peek() { wine_output "$WINDOW_READER" "$@"; }

# Case 1: opens captioned "Convert Test" at its designed place and size, with
# the start-up MkTime done in UTC.
cd "$WINDOWS_BIN"
TZ=UTC0 start_windows_program ConvertTest.exe
expect_equal "the caption" "$(xdotool getwindowname "$WINDOW")" "Convert Test"
geometry=$(window_geometry "$WINDOW")
expect_equal "the outer geometry" "$geometry" "$designed"
pass "\"Convert Test\" at its designed place and outer size, $geometry"

read_startup_values "$WINDOW_READER"
expect_equal "edTimet" "$STARTUP_TIMET" 315577500
expect_equal "edDateTime" "$STARTUP_SERIAL" 29221.52
pass "with TZ=UTC0 the start-up gives edTimet $STARTUP_TIMET and edDateTime $STARTUP_SERIAL"

# The taskbar entry is the application's window, captioned with the title.
owner=$(peek window "Convert Test" | awk -F'\t' '$1 == "owner" {print $2}')
expect_equal "the caption of the window's owner" "$owner" Converttest
pass "the taskbar entry's window owns the form and is captioned Converttest"

# Case 2: a bad month, typed and run as a user does, gives the report.
read -r x y <<<"$(control_middle "$WINDOW_READER" Edit "")"
xdotool mousemove "$x" "$y" click 1
xdotool key End shift+Home
xdotool type --delay 20 "13x"
month_typed() { [ "$(edit_text "$WINDOW_READER" 1)" = "13x" ]; }
wait_until 5 month_typed || fail "typing into edMon gave '$(edit_text "$WINDOW_READER" 1)'"
read -r x y <<<"$(control_middle "$WINDOW_READER" Button MkTime)"
xdotool mousemove "$x" "$y" click 1
wait_for_window Converttest 10 >/dev/null || fail "no report captioned Converttest"
report=$(peek controls "Converttest" "#32770")
# The field text stands isolated (U+2068 ... U+2069) in the message.
grep -qxF "'"$'\xe2\x81\xa8'"13x"$'\xe2\x81\xa9'"' is not a valid integer value." <<<"$(cut -f7 <<<"$report")" ||
    fail "the report does not show the message: $report"
expect_equal "the report's buttons" "$(awk -F'\t' '$1 == "Button" {print $7}' <<<"$report")" OK
# The stop icon: a static picture (SS_ICON) beside the text.
icon=""
while IFS=$'\t' read -r class _ _ _ _ style _; do
    [ "$class" = "Static" ] && [ $((0x$style & 0x1f)) -eq 3 ] && icon=yes
done <<<"$report"
[ -n "$icon" ] || fail "no icon in the report: $report"
enabled=$(peek window "Convert Test" | awk -F'\t' '$1 == "enabled" {print $2}')
expect_equal "the window's input while the report is open (1: taken)" "$enabled" 0
pass "a bad month gives a box captioned Converttest with the message, the stop icon and OK"
peek press "Converttest" OK "#32770"
wait_until 5 no_window_shown Converttest || true
expect_equal "edMon after OK" "$(edit_text "$WINDOW_READER" 1)" 13x
enabled=$(peek window "Convert Test" | awk -F'\t' '$1 == "enabled" {print $2}')
expect_equal "the window's input after the report (1: taken)" "$enabled" 1
pass "after OK the text stays in its field and the window takes input again"

# Case 3: a close request (Alt+F4 on the active window) ends it with exit code 0.
close_by_keyboard "$WINDOW"
expect_exit 0 "$PROGRAM_PID" "after a close request" "$work/program.log"
pass "a close request ends it with exit code 0"

# Case 4: without its time library it does not start.
rm "$WINDOWS_BIN/Quilvex.dll"
status=0
WINEDEBUG=err+module timeout 30 "$wine_loader" ConvertTest.exe >"$work/missing.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "started without Quilvex.dll"
[ "$status" -ne 124 ] || fail "ran on without Quilvex.dll"
grep -q "Quilvex.dll" "$work/missing.log" || fail "no loader message: $(cat "$work/missing.log")"
[ -z "$(windows_captioned "Convert Test")" ] || fail "a window opened without Quilvex.dll"
pass "without Quilvex.dll the loader stops it (exit code $status): $(grep -m1 Quilvex.dll "$work/missing.log")"
