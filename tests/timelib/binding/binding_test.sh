#!/usr/bin/env bash
# The library's exports, and the loader's immediate binding of them.
# usage: binding_test.sh PROBE REAL_LIBRARY STUB_LIBRARY
set -u
probe=$1 real=$2 stub=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

exports=$(nm -D --defined-only "$real" | awk '$2 == "T" { print $3 }' | sort | tr '\n' ' ')
[ "$exports" = "cgmtime clocaltime cmktime " ] || fail "exports are '$exports'"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$probe" "$dir/probe"

run() {  # library to place beside the probe, or nothing
    rm -f "$dir/libQuilvex.so"
    [ -n "$1" ] && cp "$1" "$dir/libQuilvex.so"
    out=$("$dir/probe" 2>"$dir/err"); rc=$?; err=$(cat "$dir/err")
}

run "$real"
[ $rc -eq 0 ] && [ "$out" = $'probe started\nprobe called the library' ] ||
    fail "with the library: rc=$rc out='$out' err='$err'"

run ""
[ $rc -ne 0 ] || fail "without the library the probe started"
[ -z "$out" ] || fail "without the library the probe printed '$out'"
grep -q "libQuilvex.so: cannot open shared object file" <<<"$err" || fail "loader message: '$err'"

run "$stub"
[ $rc -ne 0 ] || fail "with cgmtime missing the probe started"
[ -z "$out" ] || fail "with cgmtime missing the probe printed '$out'"
grep -q "undefined symbol: cgmtime" <<<"$err" || fail "loader message: '$err'"

[ $failures -eq 0 ] && echo "binding: all checks passed"
exit $failures
