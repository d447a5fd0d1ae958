#!/usr/bin/env bash
# Serves the web build's page on this machine only and prints its address:
#   scripts/serve-web.sh [BUILD_DIR] [PORT]    (build/web, 8080)
# Build it first: cmake --preset web && cmake --build build/web
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/web}
port=${2:-8080}
page=$build/page
if [[ ! -f $page/ConvertTest.html || ! -f $page/ConvertTest.js ]]; then
    echo "serve-web.sh: no page in $page; build it first: cmake --preset web && cmake --build build/web" >&2
    exit 1
fi
echo "Convert Test: http://127.0.0.1:$port/ConvertTest.html (Ctrl+C stops serving)"
# Also without a server: file://$page/ConvertTest.html
exec python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port"
