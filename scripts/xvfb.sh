# Sourced by the scripts that show the window on a virtual X display.
# start_xvfb WORK_DIR [WIDTHxHEIGHT]: starts Xvfb (1024x768 unless told) on a
# free display number, exports DISPLAY,
# sets XVFB_PID and drops QT_QPA_PLATFORM so that Qt uses the display. Fails
# with Xvfb's own log on stderr when it does not come up within 20 seconds.
start_xvfb() {
    local work=$1 size=${2:-1024x768} number
    mkfifo "$work/display"
    # Xvfb writes the display number to the pipe once it is ready.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    XVFB_PID=$!
    if ! read -r -t 20 number <"$work/display"; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$number"
    unset QT_QPA_PLATFORM
}
