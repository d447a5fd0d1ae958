#!/usr/bin/env bash
# A build's answers for the fixed inputs of agreement_answers (run as given:
# natively, or through Wine's loader) against the Linux build's, kept in
# GOLDEN: every line the same, byte for byte. On a difference it shows the
# first lines that differ, the Linux build's marked <, this build's >.
# After a deliberate change of the answers or the inputs, GOLDEN is made again
# from the normal build: build/default/tests/agreement_answers > tests/agreement/answers.txt
# Usage: compare_answers.sh GOLDEN PROGRAM...
set -uo pipefail
golden=$1
shift
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"
skip_unless_wine_runs

answers="$work/answers"
status=0
"$@" >"$answers" || status=$?
[ $status -eq 0 ] || fail "$* ended with status $status"
cmp -s "$golden" "$answers" ||
    fail "$(diff "$golden" "$answers" | grep -c '^>') lines differ from the $(wc -l <"$golden") in $golden:
$(diff "$golden" "$answers" | head -40)"
pass "$(wc -l <"$answers") answers, byte for byte those in $golden"
