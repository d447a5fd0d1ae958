# Sourced by the scripts that run the Windows build under Wine.
# wine_prefix DIR: exports WINEPREFIX=DIR (or keeps a WINEPREFIX already set)
# and WINEDEBUG=-all, and readies the prefix once: made by `wineboot -i`
# unless it is there, Wine's own fonts where its programs find them, and the
# windows' frames drawn by Wine itself, so that what X shows is a window's
# whole outer rectangle. Safe to call from several scripts at once.
wine_prefix() {
    export WINEPREFIX=${WINEPREFIX:-$1} WINEDEBUG=-all
    # No downloads of Wine's .NET and HTML engines while the prefix is made.
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
    [ -f "$WINEPREFIX/.convert-test-ready" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ -f "$WINEPREFIX/.convert-test-ready" ] && exit 0
        # A prefix the test run made already is taken as it is.
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            wine wineboot -i >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; exit 1; }
        fi
        # Debian's Wine keeps its TrueType fonts (the caption buttons' Marlett,
        # Tahoma) out of the prefix's font folder.
        cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$WINEPREFIX.log" 2>&1
        touch "$WINEPREFIX/.convert-test-ready"
    ) 9>"$WINEPREFIX.lock"
}

# Wine makes a prefix's desktop, on the X display of the first program of a
# server session, and every later program of that session draws there: a
# session started without a display can make no window at all. So a script
# that shows windows starts its display first, then the session (wine_prefix
# or its first program), and ends the session before its display goes.
# end_wine_session: waits until the prefix's server has ended (it does once
# its programs have), ending it when it has not within 30 seconds.
end_wine_session() {
    [ -n "${WINEPREFIX:-}" ] || return 0
    timeout 30 wineserver -w 2>/dev/null || wineserver -k 2>/dev/null || true
}

# wine_windows CAPTION: the X windows captioned exactly CAPTION, one a line.
wine_windows() {
    xdotool search --name "^$1\$" 2>/dev/null || true
}

# wait_wine_window CAPTION [SECONDS]: the first X window captioned CAPTION
# that is on the screen, once there is one (default 30 seconds).
wait_wine_window() {
    local caption=$1 seconds=${2:-30} id
    for _ in $(seq $((seconds * 10))); do
        for id in $(wine_windows "$caption"); do
            if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# outer_geometry WINDOW: "left top width height" of an X window on the screen.
outer_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}
