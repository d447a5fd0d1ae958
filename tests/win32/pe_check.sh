#!/usr/bin/env bash
# What a Windows program or DLL exports and which DLLs it needs, read from its
# PE headers (no Windows needed). It must export exactly the names given (none
# when none are given), undecorated, and import only from Windows' own DLLs
# and Quilvex.dll: no compiler run-time DLL (libgcc, libstdc++, winpthread).
# usage: pe_check.sh OBJDUMP FILE [EXPORT...]
set -uo pipefail
objdump=$1 file=$2
shift 2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/scripts/test-lib.sh"
go_on_after_failures
name=$(basename "$file")

headers=$("$objdump" -p "$file") || give_up "$objdump -p $file"

# The names listed under "[Ordinal/Name Pointer] Table" in the export section.
exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
               table && /^\t\[ *[0-9]+\] / { print $NF; next }
               table { table = 0 }' <<<"$headers" | sort | tr '\n' ' ')
wanted=$(printf '%s\n' "$@" | sed '/^$/d' | sort | tr '\n' ' ')
expect_equal "$name: its exports" "$exports" "$wanted"

system_dll='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|shlwapi|ole32|oleaut32|uxtheme|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
imports=$(awk '/^\tDLL Name: / { print $3 }' <<<"$headers")
[ -n "$imports" ] || fail "$name: imports nothing at all: not the file meant"
for dll in $imports; do
    lower=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
    [[ $lower =~ $system_dll || $lower == quilvex.dll ]] || fail "$name: imports $dll, which is not part of Windows"
done

end_of_checks "$name: exports '${exports% }', imports $(tr '\n' ' ' <<<"$imports")"
