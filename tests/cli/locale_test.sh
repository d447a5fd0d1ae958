#!/usr/bin/env bash
# --locale: the date serial with the decimal separator of the user's locale
# (LC_ALL, LC_NUMERIC or LANG), as the window shows it; without it, ".".
# usage: locale_test.sh PROGRAM (LOCPATH may name a folder with de_DE.UTF-8)
set -u
program=$1
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"
go_on_after_failures
LC_ALL=de_DE.UTF-8 locale -k decimal_point 2>/dev/null | grep -q '","' ||
    skip "no locale de_DE.UTF-8 (scripts/install-deps.sh makes one)"

# name | environment | arguments | serial
rows=(
    "a comma's locale, --locale|LC_ALL=de_DE.UTF-8|--locale|29221,52"
    "a comma's locale, no --locale|LC_ALL=de_DE.UTF-8||29221.52"
    "a comma's locale in LC_NUMERIC|LC_NUMERIC=de_DE.UTF-8 LANG=C|--locale|29221,52"
    "a point's locale|LC_ALL=C|--locale|29221.52"
    "a locale that is not there|LC_ALL=xx_XX.UTF-8|--locale|29221.52"
)
for row in "${rows[@]}"; do
    IFS="|" read -r name environment arguments serial <<<"$row"
    read -r -a env_words <<<"$environment"
    read -r -a words <<<"$arguments"
    out=$(env -u LANG -u LC_ALL -u LC_NUMERIC "${env_words[@]}" "$program" "${words[@]}" --tz UTC0 mktime 2>&1)
    [ "${out##* serial }" = "$serial" ] && pass "$name: $serial" || fail "$name: '$out', not serial $serial"
done
json=$(LC_ALL=de_DE.UTF-8 "$program" --locale --json --tz UTC0 mktime)
grep -qF '"serial":"29221,52"' <<<"$json" && pass "JSON: 29221,52" || fail "JSON: $json"
end_of_checks "locale: all checks passed"
