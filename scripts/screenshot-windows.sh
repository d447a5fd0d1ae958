#!/usr/bin/env bash
# The Windows program's window under Wine, photographed for the README: the
# installed windows-x64 build on a virtual X display, the pointer resting on
# MkTime so that the hint line shows its hint. Writes docs/screenshot-windows.png
# (or the file given). Usage: scripts/screenshot-windows.sh [OUTPUT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "${1:-$root/docs/screenshot-windows.png}")
build="$root/build/windows-x64"

. "$root/scripts/xvfb.sh"
make_work_dir

cmake --install "$build" --prefix "$work/app" >/dev/null
. "$root/scripts/wine.sh"
# The display first: the Wine session's desktop is made on it.
start_xvfb "$work"
wine_prefix "$build/wine-prefix-windows"
end_wine_session
stop_at_exit end_wine_session

cd "$work/app/bin"
TZ=UTC0 wine ConvertTest.exe >/dev/null 2>&1 &
program=$!
stop_at_exit "$program"
window=$(wait_wine_window "Convert Test") || { echo "no window" >&2; exit 1; }
read -r left top width height <<<"$(outer_geometry "$window")"
# The middle of MkTime, from the window's own report of its controls.
read -r x y <<<"$(wine "$build/bin/window_reader.exe" controls "Convert Test" | tr -d '\r' |
    awk -F'\t' '$1 == "Button" && $7 == "MkTime" {print int($2 + $4 / 2), int($3 + $5 / 2)}')"
xdotool mousemove "$x" "$y"
sleep 1  # the hint line follows on the next idle step; let it paint
import -window root -crop "${width}x${height}+${left}+${top}" +repage "$output"
echo "$output"
