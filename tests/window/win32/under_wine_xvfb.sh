#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual X display of its own, in a
# Wine server session of its own that ends with it, and exits with the
# program's exit code. The Wine prefix is WINEPREFIX when set, else
# PREFIX_DIR, made there once.
# Usage: under_wine_xvfb.sh PREFIX_DIR PROGRAM [ARGUMENT...]
set -euo pipefail
prefix=$1
shift
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)

. "$root/scripts/test-lib.sh"
start_wine_session "$prefix" || give_up "no virtual display or Wine session"
status=0
wine "$@" || status=$?
exit $status
