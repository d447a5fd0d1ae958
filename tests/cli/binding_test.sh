#!/usr/bin/env bash
# convert-test binds the time library as it is loaded, as the window does:
# without the library, or with an export missing, the loader stops it before
# its first line, with the loader's one line and its exit status, the same as
# the window's.
# usage: binding_test.sh PROGRAM STUB_LIBRARY SONAME LIB_FROM_BIN [WINDOW_PROGRAM]
set -u
program=$1 stub=$2 soname=$3 lib_from_bin=$4 window=${5:-}
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"
go_on_after_failures

# Each program in a bin folder of its own, with the library's folder beside
# it as the program's run path names it.
mkdir -p "$work/bin" "$work/bin/$lib_from_bin"
cp "$program" "$work/bin/convert-test"
[ -n "$window" ] && cp "$window" "$work/bin/ConvertTest"

run() {  # PROGRAM: sets rc, out and err
    out=$("$work/bin/$1" gmtime 0 2>"$work/err"); rc=$?; err=$(cat "$work/err")
}

for library in "" "$stub"; do
    rm -f "$work/bin/$lib_from_bin/$soname"
    [ -n "$library" ] && cp "$library" "$work/bin/$lib_from_bin/$soname"
    case=${library:+"cgmtime missing"}
    case=${case:-"no library"}
    run convert-test
    [ $rc -eq 127 ] || fail "$case: exit status $rc, not 127 (the loader's)"
    [ -z "$out" ] || fail "$case: convert-test printed '$out'"
    [ "$(wc -l <<<"$err")" -eq 1 ] || fail "$case: not one line on standard error: $err"
    if [ -z "$library" ]; then
        grep -qF "$soname: cannot open shared object file" <<<"$err" || fail "$case: loader message: '$err'"
    else
        grep -q "undefined symbol: cgmtime" <<<"$err" || fail "$case: loader message: '$err'"
    fi
    if [ -n "$window" ]; then
        mine=${err//convert-test/PROGRAM}
        run ConvertTest
        [ $rc -eq 127 ] && [ "${err//ConvertTest/PROGRAM}" = "$mine" ] ||
            fail "$case: the window's '$err' (status $rc), convert-test's '${mine//PROGRAM/convert-test}'"
    fi
    pass "$case: the loader's one line and status 127"
done
end_of_checks "binding: all checks passed"
