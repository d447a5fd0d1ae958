#!/usr/bin/env bash
# The Wine prefix that the test programs share: made anew once per test run
# ("make", before the first of them) and its server ended after the last
# ("shut"). WINEPREFIX and WINEDEBUG come from the test's environment.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX names the prefix to make}"
case ${1:-} in
make)
    rm -rf "$WINEPREFIX"
    wineboot -i
    # wineboot returns before the prefix is written out; the server's end says it is.
    wineserver -w
    [ -f "$WINEPREFIX/system.reg" ] || { echo "no prefix made in $WINEPREFIX"; exit 1; }
    echo "Wine prefix ready: $WINEPREFIX"
    ;;
shut)
    wineserver -k 2>/dev/null || true
    ;;
*)
    echo "usage: $0 make|shut" >&2
    exit 2
    ;;
esac
