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
. "$(dirname "${BASH_SOURCE[0]}")/../timelib/binding/probe_cases.sh"
skip_unless_wine_runs
objdump=$1 probe=$3 real=$4 stub=$5
use_wine_loader "$2"
go_on_after_failures

imports=$("$objdump" -p "$probe" | sed -n '/^\tDLL Name: Quilvex.dll$/,/^$/p' | awk 'NR > 2 && NF >= 3 { print $3 }' |
          sort | tr '\n' ' ')
expect_equal "what the probe imports from Quilvex.dll" "$imports" "cgmtime clocaltime cmktime "

cp "$probe" "$work/probe.exe"

run() {  # DLL to place beside the probe as Quilvex.dll, or nothing
    rm -f "$work/Quilvex.dll"
    [ -n "$1" ] && cp "$1" "$work/Quilvex.dll"
    # The loader's own messages only, so that they can be read; and the
    # probe's own lines only, where Wine's debugger adds a crash report.
    out=$(cd "$work" && WINEDEBUG=-all,err+module,warn+module wine_output "$work/probe.exe" 2>"$work/err"); rc=$?
    out=$(grep '^probe ' <<<"$out")
    err=$(grep -E 'err:module|warn:module:import_dll' "$work/err")
}

# Wine ends a program that cannot start with the low byte of the NT status
# (STATUS_DLL_NOT_FOUND, 0xc0000135); the stubbed export's exit code says
# nothing.
probe_cases run <<CASES
with the DLL|$real|0|probe started/probe called the library|
without the DLL||$((0xc0000135 & 0xff))||Library Quilvex.dll \(which is needed by .*probe.exe.*\) not found
with cgmtime missing|$stub||probe started|No implementation for Quilvex.dll.cgmtime imported from .*probe.exe
CASES

end_of_checks "binding: all checks passed"
