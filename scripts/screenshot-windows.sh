#!/usr/bin/env bash
# The Windows program's window under Wine, photographed for the README: the
# installed windows-x64 build (or windows-x86, given x86) on a virtual X
# display, the pointer resting on MkTime so that the hint line shows its hint.
# Writes docs/screenshot-windows.png for x64 and build/screenshot-windows-x86.png
# for x86, or the file given.
# Usage: scripts/screenshot-windows.sh [x64|x86] [OUTPUT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=x64
case ${1:-} in x64 | x86) arch=$1; shift ;; esac
default_output="$root/docs/screenshot-windows.png"
[ "$arch" = x86 ] && default_output="$root/build/screenshot-windows-x86.png"
output=$(realpath -m "${1:-$default_output}")
build="$root/build/windows-$arch"

. "$root/scripts/xvfb.sh"
make_work_dir

. "$root/scripts/wine.sh"
bits=64
[ "$arch" = x86 ] && bits=32
why=$(wine_cannot_run "$(build_wine_loader "$build")" $bits) || { echo "$why: no screenshot" >&2; exit 1; }
cmake --install "$build" --prefix "$work/app" >/dev/null
# The display first: the Wine session's desktop is made on it.
start_xvfb "$work"
wine_prefix "$build/wine-prefix-windows"
end_wine_session
stop_at_exit end_wine_session

cd "$work/app/bin"
TZ=UTC0 "$wine_loader" ConvertTest.exe >/dev/null 2>&1 &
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
