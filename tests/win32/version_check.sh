#!/usr/bin/env bash
# The version resource of a Windows program, DLL or installer, as its file's
# properties show it, read from the file itself (windres decompiles it; no
# Windows needed). Each NAME=VALUE given must be one of its strings, and its
# numeric file version must be the one the string FileVersion names.
# usage: version_check.sh WINDRES FILE NAME=VALUE...
set -uo pipefail
windres=$1 file=$2
shift 2
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"
name=$(basename "$file")

resources=$("$windres" -J coff -O rc -i "$file" 2>&1) || fail "$name: $windres cannot read it: $resources"
# The strings, one "name<TAB>value" a line, and the numbers, "1.0.0.0".
strings=$(sed -n 's/^ *VALUE "\([^"]*\)", "\(.*\)"$/\1\t\2/p' <<<"$resources")
numbers=$(sed -n 's/^ *FILEVERSION \([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1.\2.\3.\4/p' <<<"$resources")
[ -n "$strings" ] && [ -n "$numbers" ] || fail "$name: no version resource: $resources"

for pair in "$@"; do
    grep -qxF "${pair%%=*}	${pair#*=}" <<<"$strings" || fail "$name: no $pair among its version strings:
$strings"
done
named=$(awk -F'\t' '$1 == "FileVersion" { print $2 }' <<<"$strings")
padded=$(IFS=.; read -ra parts <<<"$named"; parts+=(0 0 0 0); echo "${parts[*]:0:4}")
[ "$numbers" = "$padded" ] || fail "$name: its file version is $numbers, its FileVersion string '$named'"
echo "$name: version $named, $(awk -F'\t' '$1 == "LegalCopyright" { print $2 }' <<<"$strings")"
