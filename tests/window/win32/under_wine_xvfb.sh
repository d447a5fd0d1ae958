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

. "$root/scripts/xvfb.sh"
make_work_dir
. "$root/scripts/wine.sh"
start_xvfb "$work"
wine_prefix "$prefix"
# A session that an earlier program left running is on another display.
end_wine_session
stop_at_exit end_wine_session
status=0
wine "$@" || status=$?
exit $status
