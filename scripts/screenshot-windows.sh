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

. "$root/scripts/wine-test-lib.sh"
bits=64
[ "$arch" = x86 ] && bits=32
why=$(wine_cannot_run "$(build_wine_loader "$build")" $bits) || give_up "$why: no screenshot"
installed_program_session "$build" "$build/bin/window_reader.exe"

cd "$WINDOWS_BIN"
TZ=UTC0 start_windows_program ConvertTest.exe
read -r left top width height <<<"$(window_geometry "$WINDOW")"
# The middle of MkTime, from the window's own report of its controls.
read -r x y <<<"$(control_middle "$WINDOW_READER" Button MkTime)"
xdotool mousemove "$x" "$y"
sleep 1  # the hint line follows on the next idle step; let it paint
import -window root -crop "${width}x${height}+${left}+${top}" +repage "$output"
echo "$output"
