#!/usr/bin/env bash
# What a Windows program or DLL exports and which DLLs it needs, read from its
# PE headers (no Windows needed). It must export exactly the names given (none
# when none are given), undecorated, and import only from Windows' own DLLs
# and Quilvex.dll: no compiler run-time DLL (libgcc, libstdc++, winpthread).
# With a .def file in place of the names, the exports are exactly those of its
# EXPORTS section, each with the ordinal given there. The loader may place it
# anywhere (ASLR; a 64-bit one anywhere in 64 bits) and runs no data (DEP). A
# file that still has its symbol table (the build's own, not stripped) has the
# stack protector's check linked in, from the run-time's static libssp,
# unless --unprotected says that none of its functions needs it (a stub).
# usage: pe_check.sh [--unprotected] OBJDUMP FILE [EXPORT... | DEF_FILE]
set -uo pipefail
protected=yes
if [ "${1:-}" = --unprotected ]; then
    protected=""
    shift
fi
objdump=$1 file=$2
shift 2
def=""
if [ $# -eq 1 ] && [[ $1 == *.def ]]; then
    def=$1
    shift
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/scripts/test-lib.sh"
go_on_after_failures
name=$(basename "$file")

headers=$("$objdump" -p "$file") || give_up "$objdump -p $file"

# The names listed under "[Ordinal/Name Pointer] Table" in the export section.
exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
               table && /^\t\[ *[0-9]+\] / { print $NF; next }
               table { table = 0 }' <<<"$headers" | sort | tr '\n' ' ')
if [ -n "$def" ]; then
    # "NAME @ORDINAL" for each: the name table gives each name's place in the
    # address table, which is its ordinal less the ordinal base.
    base=$(sed -n 's/^Export Address Table -- Ordinal Base \([0-9]*\).*/\1/p' <<<"$headers")
    exports=$(awk -v base="${base:-1}" '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
                   table && /^\t\[ *[0-9]+\] / { gsub(/[][]/, " "); print $2 " @" $1 + base; next }
                   table { table = 0 }' <<<"$headers" | sort | tr '\n' ' ')
    wanted=$(awk 'toupper($1) == "EXPORTS" { list = 1; next }
                  list && /^[ \t]+[A-Za-z_]/ { print $1 " " $2 }' "$def" | sort | tr '\n' ' ')
    [ -n "$wanted" ] || give_up "$def lists no exports"
else
    wanted=$(printf '%s\n' "$@" | sed '/^$/d' | sort | tr '\n' ' ')
fi
expect_equal "$name: its exports" "$exports" "$wanted"

system_dll='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|shlwapi|ole32|oleaut32|uxtheme|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
imports=$(awk '/^\tDLL Name: / { print $3 }' <<<"$headers")
[ -n "$imports" ] || fail "$name: imports nothing at all: not the file meant"
for dll in $imports; do
    lower=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
    [[ $lower =~ $system_dll || $lower == quilvex.dll ]] || fail "$name: imports $dll, which is not part of Windows"
done

# DllCharacteristics: DYNAMIC_BASE 0x40, NX_COMPAT 0x100, HIGH_ENTROPY_VA 0x20.
characteristics=$(awk '$1 == "DllCharacteristics" { print $2; exit }' <<<"$headers")
[ -n "$characteristics" ] || fail "$name: no DllCharacteristics in its header"
wanted_flags=$((0x40 | 0x100))
grep -q '^Magic[[:space:]]*020b' <<<"$headers" && wanted_flags=$((wanted_flags | 0x20))
[ $((0x${characteristics:-0} & wanted_flags)) -eq $wanted_flags ] ||
    fail "$name: DllCharacteristics $characteristics lack some of $(printf '%04x' $wanted_flags) (ASLR, DEP, 64-bit ASLR)"

symbols=$("$objdump" -t "$file" 2>/dev/null | grep -c '^\[ *[0-9]' || true)
if [ -n "$protected" ] && [ "$symbols" -gt 0 ]; then
    # (32-bit x86 names carry a leading underscore.)
    "$objdump" -t "$file" | grep -E ' _?__stack_chk_fail$' >/dev/null || fail "$name: no stack protector (__stack_chk_fail) linked in"
fi

end_of_checks "$name: exports '${exports% }', imports $(tr '\n' ' ' <<<"$imports")"
