#!/usr/bin/env bash
# The Debian packages on this machine, as a user gets them: installed with
# apt, the program started from its desktop entry's command on a virtual X
# display and closed as a window manager closes it, then purged, leaving
# nothing behind. It changes the system (run as root or with sudo), so no test
# runs it. Usage: packaging/install_and_run.sh [BUILD_DIR] (default build/default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
packages=(libquilvex1 libquilvex-dev convert-test)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
umask 022  # the staged folders take their modes from it, and the packages theirs
step() { echo "=== $*"; }

. "$root/scripts/test-lib.sh"

for p in "${packages[@]}"; do
    ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' ||
        fail "$p is installed already; purge it first (apt-get purge -y ${packages[*]})"
done

step "cpack -G DEB"
cmake --build "$build" --target ConvertTest convert-test close_request package_files >/dev/null
(cd "$build" && cpack -G DEB -B "$work/debs" >/dev/null)
ls -l "$work"/debs/*.deb

step "apt-get install -y ./libquilvex1_*.deb ./libquilvex-dev_*.deb ./convert-test_*.deb"
(cd "$work/debs" && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends \
    ./libquilvex1_*.deb ./libquilvex-dev_*.deb ./convert-test_*.deb)
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Package} ${Version} ${Status}\n' "$p"
    dpkg -L "$p" >>"$work/files"
done
# The loader cache knows the library (libc's trigger ran ldconfig).
/sbin/ldconfig -p | grep -F 'libQuilvex.so.1 ' || fail "ldconfig's cache does not list libQuilvex.so.1"
man -w ConvertTest || fail "man ConvertTest finds no page"
man -w convert-test || fail "man convert-test finds no page"
[ "$(convert-test --tz UTC0 gmtime 0)" = "time_t 0 month 1 day 1 year 1970 wday 5 yday 1 hour 0 min 0 sec 0 isdst 0 serial 25569.00" ] ||
    fail "the installed convert-test gives: $(convert-test --tz UTC0 gmtime 0 2>&1)"
echo "pkg-config: quilvex $(pkg-config --modversion quilvex), $(pkg-config --libs quilvex)"
# A C program built against the installed development package.
cc -std=c99 -Wall -Wextra -Werror "$root/tests/packaging/consumer/consumer.c" \
    $(pkg-config --cflags --libs quilvex) -o "$work/consumer"
(cd "$work" && TZ=UTC ./consumer) || fail "the consumer built against the package fails"

step "the desktop entry's command under Xvfb"
desktop=/usr/share/applications/io.github.converttest.ConvertTest.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
echo "Exec=$exec_line ($(command -v "${exec_line%% *}"))"
start_xvfb "$work" || fail "no virtual display"
# As a desktop starts it: by the command alone, from the home folder, with
# the system's PATH; the entry has no field codes to expand.
from_desktop() { cd ~ && exec env PATH=/usr/local/bin:/usr/bin:/bin $exec_line; }
start_program from_desktop 2>"$work/program.log"
window=$(wait_for_window) || fail "no window captioned Convert Test: $(cat "$work/program.log")"
caption=$(xdotool getwindowname "$window")
echo "window $window, caption \"$caption\", class $(xprop -id "$window" WM_CLASS | cut -d= -f2)"
[ "$caption" = "Convert Test" ] || fail "caption \"$caption\""
import -window "$window" "$work/window.png" && echo "screenshot: $(identify "$work/window.png" | cut -d' ' -f2-3)"
[ -n "${SCREENSHOT:-}" ] && cp "$work/window.png" "$SCREENSHOT"
"$build/tests/window/close_request" "$window"
expect_exit 0 "$PROGRAM_PID" "after a close request"
echo "exit code after a close request: $EXIT_CODE"

step "apt-get purge -y ${packages[*]}"
DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y "${packages[@]}"
for p in "${packages[@]}"; do
    if dpkg -L "$p" >/dev/null 2>&1; then fail "dpkg still knows $p"; fi
    echo "dpkg -L $p: $(dpkg -L "$p" 2>&1 | head -n 1)"
done
# Every path the packages had is gone, but for folders that other packages
# own too (/usr/share/icons/hicolor/16x16/apps and the like).
left=0 shared=0
while IFS= read -r f; do
    [ -e "$f" ] || [ -L "$f" ] || continue
    if [ -d "$f" ] && [ ! -L "$f" ] && dpkg -S "$f" >/dev/null 2>&1; then
        shared=$((shared + 1))
        continue
    fi
    echo "left behind: $f"
    left=$((left + 1))
done < <(sort -u "$work/files")
[ $left -eq 0 ] || fail "$left paths left behind"
ls -d /usr/share/doc/libquilvex1 /usr/share/doc/libquilvex-dev /usr/share/doc/convert-test \
      /usr/lib/*/cmake/Quilvex /usr/include/quilvex.h /usr/bin/ConvertTest 2>&1 | sed 's/^/ls: /' || true
if /sbin/ldconfig -p | grep -qF libQuilvex; then fail "ldconfig's cache still lists libQuilvex"; fi
echo "checked $(sort -u "$work/files" | wc -l) paths the packages had: none left but $shared folders other packages own"
echo "=== installed, started from the desktop entry, closed with exit code 0, purged clean"
