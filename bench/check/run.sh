#!/usr/bin/env bash
# check's speed, side by side in one run:
#  - one worker: bare calls of the library against the same records checked
#    (bench_check; goal: checked at least 0.7 times the bare rate);
#  - the same 48 zones with --jobs 1 and --jobs 8 (goal: 8 jobs at least 6
#    times as fast on 8 cores);
#  - every zone with the default records (goal: under 30 s on 8 cores);
#  - one zone --exhaustive (goal: under 3 minutes on 8 cores).
# The machine's load is printed beside the figures: they mean little on a
# busy machine, and the processor time beside each sweep says what it would
# take on idle cores. Usage: bench/check/run.sh [BUILD_DIR] (default build/bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
build=${1:-build/bench}
if [ "$build" = build/bench ]; then cmake --preset bench >/dev/null; fi
cmake --build "$build" --parallel 4 --target convert-test bench_check >/dev/null
program=$build/cli/convert-test

load() { cut -d' ' -f1 /proc/loadavg; }

# Runs a command, its output dropped, and sets wall and cpu: its wall time and
# the processor time of it and its workers, in seconds.
times=$(mktemp)
trap 'rm -f "$times"' EXIT
timed() {
    /usr/bin/time -o "$times" -f '%e %U %S' "$@" >/dev/null 2>&1 || [ $? -eq 1 ]
    read -r wall user system < <(tail -n 1 "$times")
    cpu=$(echo "$user + $system" | bc)
}

echo "load before: $(uptime)"
"$build/bench/check/bench_check" --benchmark_counters_tabular=true
echo "(goal: Checked at least 0.7 times the rate of BareCalls in each zone)"
zones=$(python3 -c 'import zoneinfo; print(",".join(sorted(z for z in zoneinfo.available_timezones() if "/" in z)[:48]))')
timed "$program" check --zones "$zones" --jobs 1
one=$wall one_cpu=$cpu one_load=$(load)
timed "$program" check --zones "$zones" --jobs 8
echo "48 zones: --jobs 1 ${one} s (${one_cpu} s of processor time, load ${one_load}), --jobs 8 ${wall} s" \
     "(${cpu} s, load $(load)): $(echo "scale=2; $one / $wall" | bc) times as fast (goal: 6)"
timed "$program" check --zones all --jobs 8
echo "--zones all: ${wall} s (${cpu} s of processor time, load $(load); goal: under 30 s)"
timed "$program" check --zones America/New_York --exhaustive --jobs 8
echo "America/New_York --exhaustive: ${wall} s (${cpu} s of processor time, load $(load); goal: under 180 s)"
echo "load after: $(uptime)"
