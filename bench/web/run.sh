#!/usr/bin/env bash
# Start-up of the web page beside its anchors, in headless Chromium,
# Firefox and WebKit with each engine's ratios, and the bytes it needs:
# builds the web preset's page and, with the benchmarks, the module anchors
# (bench/web/CMakeLists.txt), then runs bench/web/run.js.
# Usage: bench/web/run.sh [RUNS] (default 30).
# Goals: within 1.1 times the empty module's time (StraightInModule.html) in
# every engine; the page, its script and its modules under 300 KB compressed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
runs=${1:-30}

cmake --preset web -DCONVERT_TEST_BENCH=ON >/dev/null
cmake --build build/web --parallel "$(nproc)" --target web_page StraightInModule >/dev/null
node bench/web/run.js build/web/page "$runs"
