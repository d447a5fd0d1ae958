#!/usr/bin/env bash
# Times the error report box for field texts up to 1 MB on a virtual X
# display, beside the plain message box it replaced (--plain-too, which takes
# seconds for the 1 MB text). Usage: bench/report/run.sh [--plain-too]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
cmake --preset bench >/dev/null
cmake --build build/bench --parallel 2 --target bench_report_box >/dev/null

. "$root/scripts/test-lib.sh"
start_xvfb "$work" || exit 1
"$root/build/bench/bench/report/bench_report_box" "$@"
