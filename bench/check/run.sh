#!/usr/bin/env bash
# check's speed, side by side in one run:
#  - one worker: bare calls of the library against the same records checked,
#    alone and in the worker's whole loop, and --exhaustive's time values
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

# Runs a check, and sets wall and cpu: its wall time and the processor time
# of it and its workers, in seconds; its summary line goes to the output.
times=$(mktemp)
said=$(mktemp)
trap 'rm -f "$times" "$said"' EXIT
timed() {
    /usr/bin/time -o "$times" -f '%e %U %S' "$@" >"$said" 2>/dev/null || [ $? -eq 1 ]
    read -r wall user system < <(tail -n 1 "$times")
    cpu=$(echo "$user + $system" | bc)
    echo "  $(tail -n 1 "$said")"
}

echo "load before: $(uptime)"
# Five runs of each, interleaved, so that a change in the machine's load
# falls on all of them alike; the medians' ratios against the bare calls.
"$build/bench/check/bench_check" --benchmark_counters_tabular=true --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$said" --benchmark_out_format=json
python3 - "$said" <<'RATIOS'
import json, sys
rates = {b["run_name"]: b["items_per_second"] for b in json.load(open(sys.argv[1]))["benchmarks"]
         if b.get("aggregate_name") == "median"}
for name, rate in rates.items():
    kind, zone = name.split("/")
    bare = rates.get(("BareRange" if kind.endswith("Range") else "BareCalls") + "/" + zone)
    if not kind.startswith("Bare") and bare:
        print(f"{name}: {rate / bare:.2f} times the rate of the bare calls (goal: 0.7)")
RATIOS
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
