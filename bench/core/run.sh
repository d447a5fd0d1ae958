#!/bin/sh
# Configures the bench preset, builds bench_core alone and runs it. Arguments
# go to bench_core, e.g. --benchmark_repetitions=5 or --benchmark_filter=Serial.
#
# bench_core needs no window code: when the preset's full configuration does
# not go through (the window or its benchmark missing or broken), it builds
# in build/bench-core with the window switched off, so build/bench keeps the
# preset's own settings.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)
mkdir -p build

build=build/bench
if ! cmake --preset bench >"$root/build/bench-configure.log" 2>&1; then
    echo "bench preset did not configure (see build/bench-configure.log); building without the window" >&2
    build=build/bench-core
    cmake --preset bench -B "$build" -DCONVERT_TEST_GUI=OFF >/dev/null
fi
cmake --build "$build" --target bench_core -j"$jobs"
exec "$build/bench/core/bench_core" "$@"
