#!/usr/bin/env bash
# A program that imports Quilvex.dll binds it when it is loaded: its import
# table names the DLL and the three functions, and Windows' loader refuses to
# start it without the DLL or with an export missing. Under Wine (WINEPREFIX
# from the environment) the missing DLL stops the program before its first
# line, as on Windows. A missing export Wine treats more leniently than
# Windows: its loader reports it while loading, stubs it and lets the program
# start, which then dies at the first call of the missing function (with an
# exit code that says nothing: Wine's stub exception code ends in 00).
# usage: binding_test.sh OBJDUMP WINE PROBE_EXE REAL_DLL STUB_DLL
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"
skip_unless_wine_runs
objdump=$1 probe=$3 real=$4 stub=$5
use_wine_loader "$2"
go_on_after_failures

imports=$("$objdump" -p "$probe" | sed -n '/^\tDLL Name: Quilvex.dll$/,/^$/p' | awk 'NR > 2 && NF >= 3 { print $3 }' |
          sort | tr '\n' ' ')
[ "$imports" = "cgmtime clocaltime cmktime " ] || fail "the probe imports '$imports' from Quilvex.dll"

cp "$probe" "$work/probe.exe"

run() {  # DLL to place beside the probe as Quilvex.dll, or nothing
    rm -f "$work/Quilvex.dll"
    [ -n "$1" ] && cp "$1" "$work/Quilvex.dll"
    # The loader's own messages only, so that they can be read.
    out=$(cd "$work" && WINEDEBUG=-all,err+module,warn+module wine "$work/probe.exe" 2>"$work/err"); rc=$?
    out=${out//$'\r'/}
    err=$(grep -E 'err:module|warn:module:import_dll' "$work/err")
}

run "$real"
[ $rc -eq 0 ] && [ "$out" = $'probe started\nprobe called the library' ] ||
    fail "with the DLL: rc=$rc out='$out' err='$err'"

# Wine ends a program that cannot start with the low byte of the NT status.
run ""
[ $rc -eq $((0xc0000135 & 0xff)) ] || fail "without the DLL: rc=$rc, not STATUS_DLL_NOT_FOUND"
[ -z "$out" ] || fail "without the DLL the probe printed '$out'"
grep -q "Library Quilvex.dll (which is needed by .*probe.exe.*) not found" <<<"$err" ||
    fail "loader message: '$err'"

run "$stub"
# (Wine's debugger may add a crash report after the first line.)
[ "${out%%$'\n'*}" = "probe started" ] && ! grep -q "probe called the library" <<<"$out" ||
    fail "with cgmtime missing the probe printed '$out'"
grep -q "No implementation for Quilvex.dll.cgmtime imported from .*probe.exe" <<<"$err" ||
    fail "loader message: '$err'"

end_of_checks "binding: all checks passed"
