#!/usr/bin/env bash
# The built library's interface against the committed description of it
# (timelib/libQuilvex.so.1.abi, written by abidw): abidiff finds no change in
# the exported functions, their versions and signatures, or the layout of the
# types they take. Any change fails with abidiff's own report; an intended one
# takes a new description (the target quilvex_abi_baseline writes it) and,
# when it breaks callers, a new SONAME.
# Usage: abi_test.sh BASELINE LIBRARY
set -uo pipefail
baseline=$1 library=$2
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"
need_command abidiff abigail-tools
need_command readelf binutils

# The description is of one architecture's build; another one has its own sizes.
described=$(sed -n "1s/.* architecture='\([^']*\)'.*/\1/p" "$baseline")
built=$(abidw --no-corpus-path "$library" 2>/dev/null | sed -n "1s/.* architecture='\([^']*\)'.*/\1/p")
[ -n "$described" ] || fail "$baseline names no architecture"
[ "$built" = "$described" ] || skip "the library is built for '$built', the description is of '$described'"

report=$(abidiff --fail-no-debug-info "$baseline" "$library" 2>&1)
status=$?
if [ $status -ne 0 ]; then
    fail "abidiff (exit $status) between $(basename "$baseline") and $library:
$report"
fi
pass "the library's interface is the one described in $(basename "$baseline")"
