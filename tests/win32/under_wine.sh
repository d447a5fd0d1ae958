#!/usr/bin/env bash
# Runs a Windows program that makes no window through the build's Wine loader
# and exits with its exit code; in a test run that cannot run the build's
# programs (tests/win32/wine_probe.sh) it says so and ends as skipped.
# Usage: under_wine.sh LOADER PROGRAM [ARGUMENT...]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine.sh"
skip_unless_wine_runs
exec "$@"
