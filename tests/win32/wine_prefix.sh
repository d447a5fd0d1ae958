#!/usr/bin/env bash
# A Wine prefix that test programs share: made anew once per test run
# ("make", before the first of them) and its server ended after the last
# ("shut"). WINEPREFIX and WINEDEBUG come from the test's environment.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX names the prefix to make}"
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine.sh"
# Nothing to make or end where the build's programs cannot run.
skip_unless_wine_runs
case ${1:-} in
make)
    rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
    wine_prefix "$WINEPREFIX"
    # wineboot returns before the prefix is written out; the server's end says
    # it is, and the next program starts a session of its own. A server that
    # has not ended in five minutes will not: the run stops here, saying so.
    if ! wine_session_ended 300; then
        stop_wine_session
        echo "the Wine server did not end within 300 s of making $WINEPREFIX" >&2
        exit 1
    fi
    [ -f "$WINEPREFIX/system.reg" ] || { echo "no prefix made in $WINEPREFIX"; exit 1; }
    echo "Wine prefix ready: $WINEPREFIX"
    ;;
shut)
    stop_wine_session
    ;;
*)
    echo "usage: $0 make|shut" >&2
    exit 2
    ;;
esac
