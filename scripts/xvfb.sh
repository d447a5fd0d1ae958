# Sourced by the scripts that run programs for a while, most of them on a
# virtual X display.

# make_work_dir: a new temporary folder, in $work, and a clean-up when the
# script ends: every process handed to stop_at_exit is stopped, the latest
# first, and then the folder goes.
make_work_dir() {
    work=$(mktemp -d)
    _stop_at_exit=()
    trap _clean_up_work_dir EXIT
}
# stop_at_exit PID, or stop_at_exit COMMAND...: at the script's end, kill the
# process or run the command.
stop_at_exit() { _stop_at_exit=("$*" "${_stop_at_exit[@]}"); }
# stopped PID: the process has ended and been waited for; not to be killed.
stopped() {
    local step kept=()
    for step in "${_stop_at_exit[@]}"; do [ "$step" = "$1" ] || kept+=("$step"); done
    _stop_at_exit=("${kept[@]}")
}
_clean_up_work_dir() {
    local step
    for step in "${_stop_at_exit[@]}"; do
        if [[ $step =~ ^[0-9]+$ ]]; then
            kill "$step" 2>/dev/null || true
        else
            $step || true
        fi
    done
    rm -rf "$work"
}

# start_xvfb WORK_DIR [WIDTHxHEIGHT]: starts Xvfb (1024x768 unless told) on a
# free display number until the script ends, exports DISPLAY, sets XVFB_PID
# and drops QT_QPA_PLATFORM so that Qt uses the display. Fails with Xvfb's own
# log on stderr when it does not come up within 20 seconds.
start_xvfb() {
    local work=$1 size=${2:-1024x768} number
    mkfifo "$work/display"
    # Xvfb writes the display number to the pipe once it is ready.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    XVFB_PID=$!
    stop_at_exit "$XVFB_PID"
    if ! read -r -t 20 number <"$work/display"; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$number"
    unset QT_QPA_PLATFORM
}

# start_window_manager WORK_DIR: starts openbox on the display until the
# script ends, once it has taken the display (a second start where the first
# did not), and sets WM_PID. Fails with its log on stderr.
start_window_manager() {
    local work=$1
    for _ in 1 2; do
        openbox >>"$work/wm.log" 2>&1 &
        WM_PID=$!
        stop_at_exit "$WM_PID"
        timeout 10 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
                                sleep 0.1; done' && return 0
        kill "$WM_PID" 2>/dev/null || true
        stopped "$WM_PID"
    done
    echo "the window manager did not start: $(cat "$work/wm.log")" >&2
    return 1
}

# framed_geometry WINDOW: "left top width height" of the frame a window
# manager put around the client window, in screen pixels.
framed_geometry() {
    local info extents l r t b x y w h
    info=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
    IFS=, read -r l r t b <<<"$extents"
    x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    w=$(awk '/Width:/ {print $NF}' <<<"$info")
    h=$(awk '/Height:/ {print $NF}' <<<"$info")
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
