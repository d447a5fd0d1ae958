#!/usr/bin/env bash
# The library's exports, and the loader's immediate binding of them.
# usage: binding_test.sh PROBE REAL_LIBRARY STUB_LIBRARY SONAME
# SONAME is the file name the probe asks the loader for (libQuilvex.so.1).
set -u
probe=$1 real=$2 stub=$3 soname=$4
. "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/test-lib.sh"
go_on_after_failures

# Each under the interface's version (nm: NAME@@VERSION), as programs record it.
exports=$(nm -D --defined-only "$real" | awk '$2 == "T" { print $3 }' | sort | tr '\n' ' ')
wanted="cgmtime@@QUILVEX_1.0 clocaltime@@QUILVEX_1.0 cmktime@@QUILVEX_1.0 "
[ "$exports" = "$wanted" ] || fail "exports are '$exports', not '$wanted'"
needed=$(objdump -T "$probe" | awk '$NF ~ /^c(mk|local|gm)time$/ { print $(NF - 1) " " $NF }' | tr -d '()' | sort | tr '\n' ' ')
[ "$needed" = "QUILVEX_1.0 cgmtime QUILVEX_1.0 clocaltime QUILVEX_1.0 cmktime " ] ||
    fail "the probe needs '$needed', not each function at QUILVEX_1.0"

cp "$probe" "$work/probe"

run() {  # library to place beside the probe, or nothing
    rm -f "$work/$soname"
    [ -n "$1" ] && cp "$1" "$work/$soname"
    out=$("$work/probe" 2>"$work/err"); rc=$?; err=$(cat "$work/err")
}

run "$real"
[ $rc -eq 0 ] && [ "$out" = $'probe started\nprobe called the library' ] ||
    fail "with the library: rc=$rc out='$out' err='$err'"

run ""
[ $rc -ne 0 ] || fail "without the library the probe started"
[ -z "$out" ] || fail "without the library the probe printed '$out'"
grep -qF "$soname: cannot open shared object file" <<<"$err" || fail "loader message: '$err'"

run "$stub"
[ $rc -ne 0 ] || fail "with cgmtime missing the probe started"
[ -z "$out" ] || fail "with cgmtime missing the probe printed '$out'"
grep -q "undefined symbol: cgmtime" <<<"$err" || fail "loader message: '$err'"

end_of_checks "binding: all checks passed"
