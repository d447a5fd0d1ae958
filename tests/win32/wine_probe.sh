#!/usr/bin/env bash
# Whether this machine runs the build's Windows programs, asked once per test
# run before anything starts Wine: the build's loader (LOADER, for BITS-bit
# programs) has to be there and the kernel has to execute it. The answer goes
# to the file CONVERT_TEST_WINE_PROBE: empty when it runs them, else the one
# line that says why not, which every test under Wine then prints as it ends
# skipped (scripts/wine.sh, skip_unless_wine_runs). This test itself ends
# skipped then too; a loader that is there but fails fails it.
# CONVERT_TEST_NO_32BIT=1 answers no for a 32-bit build, as on a machine whose
# kernel runs no 32-bit code.
# Usage: wine_probe.sh BITS [LOADER]
set -uo pipefail
bits=$1 loader=${2:-}
: "${CONVERT_TEST_WINE_PROBE:?CONVERT_TEST_WINE_PROBE names the file for the answer}"
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine.sh"

status=0
why=$(wine_cannot_run "$loader" "$bits") || status=$?
case $status in
0)
    : >"$CONVERT_TEST_WINE_PROBE"
    echo "This machine runs $bits-bit Windows programs: $("$loader" --version)"
    ;;
1)
    echo "$why" >"$CONVERT_TEST_WINE_PROBE"
    echo "Skipped: $why"
    exit 77
    ;;
*)
    rm -f "$CONVERT_TEST_WINE_PROBE"
    echo "FAIL: $why"
    exit 1
    ;;
esac
