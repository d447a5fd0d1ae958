# Sourced by the scripts that run the Windows build under Wine.

# The loader that starts Windows programs here, chosen by use_wine_loader:
# `wine` below starts a program through it; commands that take a program to
# run (timeout, time) and programs started in the background (whose process
# id is wanted) are given "$wine_loader" itself.
#
# use_wine_loader [LOADER]: from here on programs start through LOADER, the
# loader a build's toolchain found for its programs (its emulator, or
# build_wine_loader below), as the scripts that test one build's programs
# do. Without LOADER: Wine's 64-bit loader, which runs 64-bit programs itself
# and hands 32-bit ones to the 32-bit loader beside it (Debian's
# /usr/lib/wine). Not Debian's /usr/bin/wine: once wine32 is installed it
# starts every program through the 32-bit loader, so on a machine whose
# kernel runs no 32-bit code it starts none at all, 64-bit ones included.
use_wine_loader() {
    if [ -n "${1:-}" ]; then
        wine_loader=$1
    elif [ -x /usr/lib/wine/wine64 ]; then
        wine_loader=/usr/lib/wine/wine64
    else
        wine_loader=$(command -v wine64 || command -v wine || echo wine)
    fi
}
use_wine_loader
wine() { "$wine_loader" "$@"; }

# wine_cannot_run LOADER BITS: nothing when this machine runs BITS-bit (32 or
# 64) Windows programs through LOADER, the build's own loader; else one line
# saying why not, with status 1. CONVERT_TEST_NO_32BIT=1 answers for 32 as a
# machine without 32-bit emulation would. Status 2 with the loader's own
# message when it is there and runs but fails: a broken Wine, not a machine
# that lacks something.
wine_cannot_run() {
    local loader=$1 bits=$2 out status=0 why=""
    local package=wine64
    [ "$bits" = 32 ] && package=wine32:i386
    if [ "$bits" = 32 ] && [ -n "${CONVERT_TEST_NO_32BIT:-}" ]; then
        why="CONVERT_TEST_NO_32BIT is set"
    elif [ -z "$loader" ] || [ ! -e "$loader" ]; then
        why="no Wine loader for them (Debian's $package, which scripts/install-deps.sh installs)"
    else
        # The loader's version needs no prefix and no server: it only has to start.
        out=$("$loader" --version 2>&1) || status=$?
        if [ $status -eq 126 ]; then  # found but not executable: the kernel refused it
            why="its kernel executes no $bits-bit code (its $bits-bit emulation is off)"
        elif [ $status -ne 0 ]; then
            echo "Wine's loader $loader does not start (status $status): ${out%%$'\n'*}"
            return 2
        fi
    fi
    [ -z "$why" ] && return 0
    echo "This machine runs no $bits-bit Windows programs: $why"
    return 1
}

# build_wine_loader BUILD_DIR: the Wine loader that the toolchain of a
# Windows build found for its programs (cmake/mingw-w64.cmake), or nothing.
build_wine_loader() {
    sed -n 's/^MINGW_WINE\(32\|64\):FILEPATH=//p' "$1/CMakeCache.txt" 2>/dev/null | grep -v NOTFOUND || true
}

# skip_unless_wine_runs: in a test run whose probe (tests/win32/wine_probe.sh,
# its answer in the file CONVERT_TEST_WINE_PROBE) found that this machine
# cannot run the build's programs, prints that answer after "Skipped: ", the
# line by which the test run knows a skipped test, and ends the script with
# status 77.
skip_unless_wine_runs() {
    [ -n "${CONVERT_TEST_WINE_PROBE:-}" ] && [ -s "$CONVERT_TEST_WINE_PROBE" ] || return 0
    echo "Skipped: $(cat "$CONVERT_TEST_WINE_PROBE")"
    exit 77
}

# wine_prefix DIR: exports WINEPREFIX=DIR (or keeps a WINEPREFIX already set)
# and WINEDEBUG=-all, and readies the prefix once: made by `wineboot -i`
# unless it is there, Wine's own fonts where its programs find them, and the
# windows' frames drawn by Wine itself, so that what X shows is a window's
# whole outer rectangle. Safe to call from several scripts at once. The prefix
# is a 64-bit one, for 64-bit and 32-bit programs alike. In a test run that
# cannot run the build's programs it ends the script as skipped.
wine_prefix() {
    skip_unless_wine_runs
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
    wine_session_ended 2>/dev/null || stop_wine_session
}
# wine_session_ended [SECONDS]: waits until the prefix's server has ended, at
# most SECONDS (30); status 1 when it still runs.
wine_session_ended() { timeout "${1:-30}" wineserver -w; }
# stop_wine_session: ends the prefix's server now, and its programs with it.
stop_wine_session() { wineserver -k 2>/dev/null || true; }
