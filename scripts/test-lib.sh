# The one library of the shell tests and of the scripts that run programs for
# a while, most of them on a virtual X display. Sourced first:
#
#     . "$root/scripts/test-lib.sh"
#
# It makes a work folder, in $work, that goes when the script ends, after
# every process handed to stop_at_exit has been stopped, the latest first; and
# it gives the script its exit code: 1 once a check has failed, 77 for a skip.
# A script is then a list of checks, each ending in `pass` or in `fail` with
# what differed.

_test_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# --- checks and the exit code ------------------------------------------------

_failures=0 _go_on=""

# fail MESSAGE...: a check failed; the script ends here with exit code 1, or,
# after go_on_after_failures, goes on with the next check and ends with exit
# code 1 all the same.
fail() {
    echo "FAIL: $*" >&2
    [ -n "$_go_on" ] || exit 1
    _failures=$((_failures + 1))
}
# go_on_after_failures: from here on a failed check does not end the script.
go_on_after_failures() { _go_on=1; }
# give_up MESSAGE...: a failure after which no later check can run; the script
# ends here with exit code 1, whatever go_on_after_failures said.
give_up() {
    echo "FAIL: $*" >&2
    exit 1
}
# pass MESSAGE...: a check passed.
pass() { echo "PASS: $*"; }
# expect_equal WHAT ACTUAL EXPECTED: the check that ACTUAL is EXPECTED, byte
# for byte; where it is not, fails (as fail does) with "WHAT: 'ACTUAL', not
# 'EXPECTED'".
expect_equal() {
    [ "$2" = "$3" ] || fail "$1: '$2', not '$3'"
}
# skip REASON...: the checks cannot run on this machine; the script ends with
# the exit code that CTest reports as a skip (SKIP_RETURN_CODE 77).
skip() {
    echo "SKIP: $*"
    exit 77
}
# need_command COMMAND PACKAGE: skips unless COMMAND is installed.
need_command() {
    command -v "$1" >/dev/null || skip "$1 is not installed (scripts/install-deps.sh installs $2)"
}
# end_of_checks SUMMARY: the last line of a script whose checks go on after a
# failure: SUMMARY and exit code 0 when none failed, else exit code 1.
end_of_checks() {
    [ "$_failures" -eq 0 ] || exit 1
    echo "$1"
    exit 0
}

# --- the work folder and the clean-up ----------------------------------------

_stop_at_exit=()
work=$(mktemp -d)
# stop_at_exit PID, or stop_at_exit COMMAND...: at the script's end, kill the
# process or run the command.
stop_at_exit() { _stop_at_exit=("$*" "${_stop_at_exit[@]}"); }
# stopped PID: the process has ended and been waited for; not to be killed.
stopped() {
    local step kept=()
    for step in "${_stop_at_exit[@]}"; do [ "$step" = "$1" ] || kept+=("$step"); done
    _stop_at_exit=("${kept[@]}")
}
_at_exit() {
    local status=$? step
    for step in "${_stop_at_exit[@]}"; do
        if [[ $step =~ ^[0-9]+$ ]]; then
            _kill_own "$step"
        else
            $step || true
        fi
    done
    [ "$status" -eq 0 ] && [ "$_failures" -eq 0 ] || _display_ended
    rm -rf "$work"
    # A check that failed and went on still fails the script.
    [ "$status" -eq 0 ] && [ "$_failures" -gt 0 ] && status=1
    exit "$status"
}
trap _at_exit EXIT

# --- programs ----------------------------------------------------------------

# start_program COMMAND...: starts COMMAND in the background, with the
# caller's redirections, until the script ends; sets PROGRAM_PID.
start_program() {
    "$@" &
    PROGRAM_PID=$!
    stop_at_exit "$PROGRAM_PID"
}
# wait_for_exit PID [SECONDS]: waits for the program to end, at most SECONDS
# (20), sets EXIT_CODE to its exit code and takes it off the clean-up. Returns
# 1, leaving it to the clean-up, when it is still running.
wait_for_exit() {
    local pid=$1
    EXIT_CODE=""
    wait_until "${2:-20}" _has_ended "$pid" || return 1
    EXIT_CODE=0
    wait "$pid" || EXIT_CODE=$?
    stopped "$pid"
}
# expect_exit CODE PID WHEN [LOG]: the program ends, within 20 seconds, with
# exit code CODE; fails with "WHEN: ..." saying what it did instead, and the
# start of its LOG file.
expect_exit() {
    if ! wait_for_exit "$2"; then
        fail "$3: still running 20 seconds later$(_log_start "${4:-}")"
    elif [ "$EXIT_CODE" != "$1" ]; then
        fail "$3: exit code $EXIT_CODE, not $1$(_log_start "${4:-}")"
    fi
}
_log_start() { [ -z "$1" ] || echo ": $(head -c 2000 "$1")"; }
# The shell reaps its children as they end, so an ended one is no longer there.
_has_ended() { ! kill -0 "$1" 2>/dev/null; }
# stop_program PID: ends the program now and waits for it.
stop_program() {
    _kill_own "$1"
    wait "$1" 2>/dev/null || true
    stopped "$1"
}
# _kill_own PID: signals the process if it is still one this script started.
# A program that ended unwaited leaves its number free, and on a busy machine
# (32768 numbers, hundreds of processes a second while others build) the
# number soon belongs to some other program: another test's X server, say.
_kill_own() {
    _is_own "$1" || return 0
    kill "$1" 2>/dev/null || true
}
# _is_own PID: the process is there and this script is its parent. The
# parent is the second field after the command's name, which ends at the
# last ")" of /proc/PID/stat (a name may hold blanks and brackets).
_is_own() {
    local stat rest
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    rest=${stat##*) }
    read -r _ parent _ <<<"$rest"
    [ "$parent" = "$$" ]
}
# wait_until SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds, SECONDS times ten at most (longer where COMMAND itself takes time,
# as on a busy machine); returns 1 when it never did. COMMAND runs in this
# shell, so what it sets is there afterwards.
wait_until() {
    local tenths=$(($1 * 10))
    shift
    while :; do
        "$@" && return 0
        tenths=$((tenths - 1))
        [ "$tenths" -gt 0 ] || return 1
        sleep 0.1
    done
}

# --- X windows ---------------------------------------------------------------

# wait_for_window [CAPTION [SECONDS]]: the id of the first window on the
# screen captioned exactly CAPTION (default "Convert Test"), once there is
# one, within SECONDS (20). Returns 1 when none came.
wait_for_window() {
    local caption=${1:-Convert Test} seconds=${2:-20}
    wait_until "$seconds" _window_shown "$(_caption_pattern "$caption")" || return 1
    echo "$_shown"
}
_window_shown() {
    _shown=$(_search_windows --onlyvisible --name "$1" | head -n 1)
    [ -n "$_shown" ]
}
# windows_captioned CAPTION: the X windows captioned exactly CAPTION, on the
# screen or not, one a line.
windows_captioned() { _search_windows --name "$(_caption_pattern "$1")"; }
# no_window_shown CAPTION: no window captioned exactly CAPTION is on the screen.
no_window_shown() { [ -z "$(_search_windows --onlyvisible --name "$(_caption_pattern "$1")")" ]; }
# _search_windows OPTIONS...: the windows `xdotool search OPTIONS...` finds,
# one a line. A window that goes away while xdotool reads it (as windows do
# while a program starts or a window manager frames one) ends xdotool on an
# X error, BadWindow, with nothing written: the search is then made again,
# up to ten times, rather than taken for an answer.
_search_windows() {
    local found
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        found=$(xdotool search "$@" 2>"$work/xdotool.err") || true
        grep -q '^X Error' "$work/xdotool.err" || break
    done
    [ -z "$found" ] || echo "$found"
}
# xdotool takes a regular expression.
_caption_pattern() { echo "^$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"; }
# window_geometry WINDOW: "left top width height" of an X window, its place in
# screen pixels.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                             /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}
# window_parent WINDOW: the id of the window that holds it (a frame, or the root).
window_parent() {
    xwininfo -children -id "$1" | awk '/Parent window id:/ {print $4}'
}
# window_is_viewable WINDOW: the window is there and mapped on the screen.
window_is_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}
# window_has_gone WINDOW: the window is no longer on the screen (unmapped or
# destroyed).
window_has_gone() { ! window_is_viewable "$1"; }

# --- a virtual X display and a window manager --------------------------------

# start_xvfb WORK_DIR [WIDTHxHEIGHT]: starts Xvfb (1024x768 unless told) on a
# free display number until the script ends, exports DISPLAY, sets XVFB_PID
# and drops QT_QPA_PLATFORM so that Qt uses the display. Fails with Xvfb's own
# log on stderr when it does not come up within 20 seconds.
# -noreset: an X server resets when its last client leaves, and drops every
# connection still being set up then, so a program that connected just as a
# check's xprop or xdotool left was refused ("could not connect to display").
start_xvfb() {
    local dir=$1 size=${2:-1024x768} number
    mkfifo "$dir/display"
    # Xvfb writes the display number to the pipe once it is ready.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
    XVFB_PID=$!
    stop_at_exit "$XVFB_PID"
    if ! read -r -t 20 number <"$dir/display"; then
        echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$number"
    unset QT_QPA_PLATFORM
    _xvfb_log=$dir/xvfb.log
}
# After a failed check: whether the X server went away while the checks ran,
# with the end of its log, since a program then fails to connect.
_xvfb_log=""
_display_ended() {
    [ -n "$_xvfb_log" ] && [ -n "${XVFB_PID:-}" ] || return 0
    [[ " ${_stop_at_exit[*]} " == *" $XVFB_PID "* ]] || return 0  # stopped by the script itself
    _is_own "$XVFB_PID" && return 0
    echo "Xvfb (process $XVFB_PID, display $DISPLAY) ended during the checks: $(tail -n 20 "$_xvfb_log" 2>/dev/null)" >&2
}

# start_window_manager WORK_DIR: starts openbox on the display until the
# script ends, once it has taken the display (a second start where the first
# did not), and sets WM_PID. Fails with its log on stderr.
start_window_manager() {
    local dir=$1
    for _ in 1 2; do
        openbox >>"$dir/wm.log" 2>&1 &
        WM_PID=$!
        stop_at_exit "$WM_PID"
        wait_until 10 _window_manager_running && return 0
        stop_program "$WM_PID"
    done
    echo "the window manager did not start: $(cat "$dir/wm.log")" >&2
    return 1
}
_window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# framed_geometry WINDOW: "left top width height" of the frame a window
# manager put around the client window, in screen pixels.
framed_geometry() {
    local extents l r t b x y w h
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
    IFS=, read -r l r t b <<<"$extents"
    read -r x y w h <<<"$(window_geometry "$1")"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# --- a Wine session ----------------------------------------------------------

. "$_test_lib_dir/wine.sh"

# wine_output COMMAND...: runs the Windows program COMMAND through Wine (as
# `wine` does) and writes what it wrote to its standard output, its Windows
# line ends made Unix ones; the exit code is the program's.
wine_output() {
    wine "$@" | tr -d '\r'
    return "${PIPESTATUS[0]}"
}

# start_wine_session PREFIX_DIR [WIDTHxHEIGHT]: a virtual X display of its own
# and a Wine server session on it, in the prefix WINEPREFIX or else
# PREFIX_DIR (made there once), until the script ends.
# The order is what matters: Wine makes a session's desktop on the X display
# of the session's first program, and every later program of the session
# draws there. So the display comes first; then a session that an earlier
# script left running (on another display, perhaps gone) is ended, so that
# ours starts here; and at the end the session ends before the display goes,
# which the clean-up's order (latest first) gives.
start_wine_session() {
    start_xvfb "$work" "${2:-1024x768}" || return 1
    wine_prefix "$1" || return 1
    end_wine_session
    stop_at_exit end_wine_session
}
