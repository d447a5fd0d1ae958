#!/usr/bin/env bash
# The installed Windows program under Wine on a virtual X display, started as
# a user starts it: the window "Convert Test" at 388,176 with the outer size
# 504 by 292, the start-up values, the error report for a bad month, the exit
# code after a close request, and no start without its time library.
# Usage: program_under_wine.sh BUILD_DIR INSPECT_EXE
set -euo pipefail
build=$(realpath "$1")
window_reader=$(realpath "$2")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)

. "$root/scripts/test-lib.sh"
cmake --install "$build" --prefix "$work/app" >/dev/null
bin="$work/app/bin"
[ -f "$bin/ConvertTest.exe" ] && [ -f "$bin/Quilvex.dll" ] || fail "not installed: $(ls -R "$work/app")"
start_wine_session "$build/wine-prefix-windows" || fail "no virtual display or Wine session"

peek() { wine "$window_reader" "$@" | tr -d '\r'; }
# The text of the N-th edit field in the order the design makes them.
edit_text() { peek controls "Convert Test" | awk -F'\t' -v n="$1" '$1 == "Edit" && ++i == n {print $7}'; }
# The screen point in the middle of the first child of that class and text.
middle_of() {
    peek controls "Convert Test" | awk -F'\t' -v c="$1" -v t="$2" -v n="${3:-1}" \
        '$1 == c && (t == "" || $7 == t) && ++i == n {print int($2 + $4 / 2), int($3 + $5 / 2); exit}'
}

# Case 1: opens captioned "Convert Test" at its designed place and size, with
# the start-up MkTime done in UTC.
cd "$bin"
TZ=UTC0 "$wine_loader" ConvertTest.exe >"$work/program.log" 2>&1 &
program=$!
stop_at_exit "$program"
window=$(wait_wine_window "Convert Test") || fail "no window captioned Convert Test: $(cat "$work/program.log")"
[ "$(xdotool getwindowname "$window")" = "Convert Test" ] || fail "wrong caption"
geometry=$(outer_geometry "$window")
[ "$geometry" = "388 176 504 292" ] || fail "outer geometry $geometry, not 388 176 504 292"
echo "PASS: \"Convert Test\" at 388,176, outer size 504 by 292"

# Creation order of the edits: edMon edDay edYear edTimet edHour edMin edSec
# edDateTime edIsdst edWday.
timet=$(edit_text 4)
serial=$(edit_text 8)
[ "$timet" = "315577500" ] || fail "edTimet holds '$timet', not 315577500"
[ "$serial" = "29221.52" ] || fail "edDateTime holds '$serial', not 29221.52"
echo "PASS: with TZ=UTC0 the start-up gives edTimet $timet and edDateTime $serial"

# The taskbar entry is the application's window, captioned with the title.
owner=$(peek window "Convert Test" | awk -F'\t' '$1 == "owner" {print $2}')
[ "$owner" = "Converttest" ] || fail "the window's owner is captioned '$owner', not Converttest"
echo "PASS: the taskbar entry's window owns the form and is captioned Converttest"

# Case 2: a bad month, typed and run as a user does, gives the report.
read -r x y <<<"$(middle_of Edit "" 1)"
xdotool mousemove "$x" "$y" click 1
xdotool key End shift+Home
xdotool type --delay 20 "13x"
for _ in $(seq 50); do [ "$(edit_text 1)" = "13x" ] && break; sleep 0.1; done
[ "$(edit_text 1)" = "13x" ] || fail "typing into edMon gave '$(edit_text 1)'"
read -r x y <<<"$(middle_of Button MkTime)"
xdotool mousemove "$x" "$y" click 1
box=$(wait_wine_window "Converttest" 10) || fail "no report captioned Converttest"
report=$(peek controls "Converttest" "#32770")
# The field text stands isolated (U+2068 ... U+2069) in the message.
grep -qxF "'"$'\xe2\x81\xa8'"13x"$'\xe2\x81\xa9'"' is not a valid integer value." <<<"$(cut -f7 <<<"$report")" ||
    fail "the report does not show the message: $report"
[ "$(awk -F'\t' '$1 == "Button" {print $7}' <<<"$report")" = "OK" ] || fail "the report's buttons: $report"
# The stop icon: a static picture (SS_ICON) beside the text.
icon=""
while IFS=$'\t' read -r class _ _ _ _ style _; do
    [ "$class" = "Static" ] && [ $((0x$style & 0x1f)) -eq 3 ] && icon=yes
done <<<"$report"
[ -n "$icon" ] || fail "no icon in the report: $report"
enabled=$(peek window "Convert Test" | awk -F'\t' '$1 == "enabled" {print $2}')
[ "$enabled" = "0" ] || fail "the window takes input while the report is open"
echo "PASS: a bad month gives a box captioned Converttest with the message, the stop icon and OK"
peek press "Converttest" OK "#32770"
for _ in $(seq 50); do [ -z "$(wine_windows Converttest | while read -r id; do
    xwininfo -id "$id" | grep -q IsViewable && echo "$id"; done)" ] && break; sleep 0.1; done
[ "$(edit_text 1)" = "13x" ] || fail "after OK edMon holds '$(edit_text 1)'"
enabled=$(peek window "Convert Test" | awk -F'\t' '$1 == "enabled" {print $2}')
[ "$enabled" = "1" ] || fail "the window takes no input after the report"
echo "PASS: after OK the text stays in its field and the window takes input again"

# Case 3: a close request (Alt+F4 on the active window) ends it with exit code 0.
read -r left top _ _ <<<"$geometry"
xdotool mousemove $((left + 150)) $((top + 10)) click 1
xdotool key alt+F4
status=0
wait "$program" || status=$?
stopped "$program"
[ "$status" -eq 0 ] || fail "exit code $status after a close request"
echo "PASS: a close request ends it with exit code 0"

# Case 4: without its time library it does not start.
rm "$bin/Quilvex.dll"
status=0
WINEDEBUG=err+module timeout 30 "$wine_loader" ConvertTest.exe >"$work/missing.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "started without Quilvex.dll"
[ "$status" -ne 124 ] || fail "ran on without Quilvex.dll"
grep -q "Quilvex.dll" "$work/missing.log" || fail "no loader message: $(cat "$work/missing.log")"
[ -z "$(wine_windows "Convert Test")" ] || fail "a window opened without Quilvex.dll"
echo "PASS: without Quilvex.dll the loader stops it (exit code $status): $(grep -m1 Quilvex.dll "$work/missing.log")"
