#!/usr/bin/env bash
# check's speed, side by side in one run:
#  - one worker: bare calls of the library against the same records checked
#    (bench_check; goal: checked at least 0.7 times the bare rate);
#  - the same 48 zones with --jobs 1 and --jobs 8 (goal: 8 jobs at least 6
#    times as fast on 8 cores);
#  - every zone with the default records (goal: under 30 s on 8 cores);
#  - one zone --exhaustive (goal: under 3 minutes on 8 cores).
# The machine's load is printed beside the figures: they mean little on a
# busy machine. Usage: bench/check/run.sh [BUILD_DIR] (default build/bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
build=${1:-build/bench}
if [ "$build" = build/bench ]; then cmake --preset bench >/dev/null; fi
cmake --build "$build" --parallel 4 --target convert-test bench_check >/dev/null
program=$build/cli/convert-test

seconds() {  # the wall time of a command, its output dropped
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null || [ $? -eq 1 ]
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

echo "load before: $(uptime)"
"$build/bench/check/bench_check" --benchmark_counters_tabular=true
zones=$(python3 -c 'import zoneinfo; print(",".join(sorted(z for z in zoneinfo.available_timezones() if "/" in z)[:48]))')
one=$(seconds "$program" check --zones "$zones" --jobs 1)
eight=$(seconds "$program" check --zones "$zones" --jobs 8)
echo "48 zones: --jobs 1 ${one} s, --jobs 8 ${eight} s, $(echo "scale=2; $one / $eight" | bc) times as fast"
echo "--zones all: $(seconds "$program" check --zones all --jobs 8) s"
echo "America/New_York --exhaustive: $(seconds "$program" check --zones America/New_York --exhaustive --jobs 8) s"
echo "load after: $(uptime)"
