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
