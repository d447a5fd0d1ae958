#!/usr/bin/env bash
# The library's exports, and the loader's immediate binding of them.
# usage: binding_test.sh PROBE REAL_LIBRARY STUB_LIBRARY SONAME
# SONAME is the file name the probe asks the loader for (libQuilvex.so.1).
set -u
probe=$1 real=$2 stub=$3 soname=$4
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../../../scripts/test-lib.sh"
. "$here/probe_cases.sh"
go_on_after_failures

# Each under the interface's version (nm: NAME@@VERSION), as programs record it.
exports=$(nm -D --defined-only "$real" | awk '$2 == "T" { print $3 }' | sort | tr '\n' ' ')
expect_equal "the exports" "$exports" "cgmtime@@QUILVEX_1.0 clocaltime@@QUILVEX_1.0 cmktime@@QUILVEX_1.0 "
needed=$(objdump -T "$probe" | awk '$NF ~ /^c(mk|local|gm)time$/ { print $(NF - 1) " " $NF }' | tr -d '()' | sort | tr '\n' ' ')
expect_equal "what the probe needs" "$needed" "QUILVEX_1.0 cgmtime QUILVEX_1.0 clocaltime QUILVEX_1.0 cmktime "

cp "$probe" "$work/probe"

run() {  # library to place beside the probe, or nothing
    rm -f "$work/$soname"
    [ -n "$1" ] && cp "$1" "$work/$soname"
    out=$("$work/probe" 2>"$work/err"); rc=$?; err=$(cat "$work/err")
}

probe_cases run <<CASES
with the library|$real|0|probe started/probe called the library|
without the library||fails||$soname: cannot open shared object file
with cgmtime missing|$stub|fails||undefined symbol: cgmtime
CASES

end_of_checks "binding: all checks passed"
