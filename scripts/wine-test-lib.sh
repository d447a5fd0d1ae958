# The library of the scripts that start the Windows program under Wine and
# read its windows from outside with window_reader (tests/window/win32/):
# test-lib.sh and, on top of it, installing the program, reading its fields
# and sending it a close request. Sourced first, in place of test-lib.sh:
#
#     . "$root/scripts/wine-test-lib.sh"

. "$(dirname "${BASH_SOURCE[0]}")/test-lib.sh"

# install_windows_program BUILD_DIR: installs a Windows build into the work
# folder, as its zip unpacks, and sets WINDOWS_BIN, the folder of
# ConvertTest.exe beside Quilvex.dll. Fails when they are not there.
install_windows_program() {
    cmake --install "$1" --prefix "$work/app" >/dev/null
    WINDOWS_BIN="$work/app/bin"
    [ -f "$WINDOWS_BIN/ConvertTest.exe" ] && [ -f "$WINDOWS_BIN/Quilvex.dll" ] ||
        fail "not installed: $(ls -R "$work/app")"
}

# installed_program_session BUILD_DIR WINDOW_READER_EXE: the start of a
# script that tests the installed program of a Windows build: the build
# installed (install_windows_program), a Wine session on a display of its own
# in the build's prefix for programs with windows (start_wine_session), and
# WINDOW_READER, the window reader's full path.
installed_program_session() {
    WINDOW_READER=$(realpath "$2")
    install_windows_program "$1"
    start_wine_session "$(realpath "$1")/wine-prefix-windows" || fail "no virtual display or Wine session"
}

# start_windows_program PROGRAM: starts the Windows program PROGRAM (a path,
# or a name in the current folder) through the loader until the script ends,
# its output in $work/program.log, and waits for its window "Convert Test",
# at most 30 seconds; sets PROGRAM_PID and WINDOW. Fails with the start of
# the log when no window came. Its environment is the caller's:
# `TZ=UTC0 start_windows_program ConvertTest.exe`.
start_windows_program() {
    start_program "$wine_loader" "$1" >"$work/program.log" 2>&1
    WINDOW=$(wait_for_window "Convert Test" 30) ||
        fail "no window captioned Convert Test: $(head -c 2000 "$work/program.log")"
}

# window_controls READER CAPTION [CLASS]: the child windows of the window
# captioned CAPTION, as window_reader tells them, one a line in the order
# they were made: class, left, top, width, height, style (hex), text, between
# tabs.
window_controls() { wine_output "$1" controls "${@:2}"; }

# edit_text READER N: the text of the N-th edit field of "Convert Test", in
# the order the design makes them: edMon edDay edYear edTimet edHour edMin
# edSec edDateTime edIsdst edWday.
edit_text() { window_controls "$1" "Convert Test" | awk -F'\t' -v n="$2" '$1 == "Edit" && ++i == n {print $7}'; }

# read_startup_values READER: sets STARTUP_TIMET and STARTUP_SERIAL to what
# the start-up MkTime wrote into edTimet and edDateTime (the 4th and the 8th
# edit), read at one time.
read_startup_values() {
    local edits
    edits=$(window_controls "$1" "Convert Test" | awk -F'\t' '$1 == "Edit" {print $7}')
    STARTUP_TIMET=$(sed -n 4p <<<"$edits")
    STARTUP_SERIAL=$(sed -n 8p <<<"$edits")
}

# control_middle READER CLASS TEXT [N]: "x y", the screen point in the middle
# of the N-th (first) child of "Convert Test" of that class and text (any
# text where TEXT is "").
control_middle() {
    window_controls "$1" "Convert Test" | awk -F'\t' -v c="$2" -v t="$3" -v n="${4:-1}" \
        '$1 == c && (t == "" || $7 == t) && ++i == n {print int($2 + $4 / 2), int($3 + $5 / 2); exit}'
}

# close_by_keyboard WINDOW: a close request as a user gives it: a click on
# the window's caption bar, which makes it the active window, then Alt+F4.
close_by_keyboard() {
    local left top
    read -r left top _ <<<"$(window_geometry "$1")"
    xdotool mousemove $((left + 150)) $((top + 10)) click 1
    xdotool key alt+F4
}
