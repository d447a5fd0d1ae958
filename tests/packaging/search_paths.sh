#!/usr/bin/env bash
# Library search paths of every ELF program and library under a tree.
#   search_paths.sh build TREE FAKE_LIBRARY [PROGRAM...]
#     A build tree: each RUNPATH or RPATH entry is an absolute folder or starts
#     with $ORIGIN; none is empty or relative, which the loader would read
#     against the folder the program is started from. Then each ELF file is
#     resolved (ldd) from a folder that holds a copy of FAKE_LIBRARY under
#     every name the file needs: none may come from there. Each PROGRAM must
#     find every library it needs, as started from the build tree.
#   search_paths.sh installed TREE
#     An installed or packaged tree: every entry starts with $ORIGIN, so no
#     path of the machine it was built on is left in it.
set -uo pipefail
mode=$1 tree=$2 fake=${3:-}
programs=("${@:4}")
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"
go_on_after_failures

elf_files() {  # regular files that start with the ELF magic and are programs or libraries
    local f magic
    find "$tree" -type f -size +63c ! -name '*.o' ! -name '*.a' -print0 | while IFS= read -r -d '' f; do
        LC_ALL=C IFS= read -r -N 4 magic <"$f" 2>/dev/null || continue
        [ "$magic" = $'\x7fELF' ] || continue
        readelf -h "$f" 2>/dev/null | grep -qE 'Type: +(EXEC|DYN)' && echo "$f"
    done
}

entries() {  # one search path entry a line, empty ones kept, for RUNPATH and RPATH
    readelf -d "$1" 2>/dev/null | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p' |
        awk -F: '{ for (i = 1; i <= NF; i++) print "<" $i ">" }'
}

mapfile -t files < <(elf_files)
[ ${#files[@]} -gt 0 ] || [ "$mode" = installed ] || give_up "no ELF files under $tree"
with_paths=0
for f in "${files[@]}"; do
    mapfile -t list < <(entries "$f")
    [ ${#list[@]} -gt 0 ] && with_paths=$((with_paths + 1))
    for e in "${list[@]}"; do
        e=${e#<}; e=${e%>}
        case $mode:$e in
            *:'$ORIGIN'* | *:'${ORIGIN}'*) ;;
            build:/*) ;;
            *:) fail "${f#"$tree"/}: empty search path entry (the current folder)" ;;
            *) fail "${f#"$tree"/}: search path entry '$e'" ;;
        esac
    done
done
echo "checked ${#files[@]} ELF files, $with_paths with a search path"

if [ "$mode" = build ]; then
    for f in "${files[@]}"; do
        rm -rf "$work/cwd" && mkdir "$work/cwd"
        mapfile -t needed < <(readelf -d "$f" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
        for n in "${needed[@]}"; do cp "$fake" "$work/cwd/$n"; done
        resolved=$(cd "$work/cwd" && ldd "$f" 2>/dev/null)
        for n in "${needed[@]}"; do
            # "name => /folder/name (address)"; a name opened relative to the
            # current folder shows as "name (address)" or "name => name"; the
            # loader itself, when a program names it, as "/folder/name (address)".
            path=$(awk -v n="$n" '{ m = $1; sub(/.*\//, "", m) } m == n { print ($2 == "=>") ? $3 : $1 }' <<<"$resolved")
            case $path in
                "$work"/*) fail "${f#"$tree"/} loads $n from the folder it is started from" ;;
                /* | not) ;;  # a system folder, or not found at all
                *) fail "${f#"$tree"/} loads $n from the folder it is started from ($path)" ;;
            esac
        done
    done
    for p in "${programs[@]}"; do
        missing=$(ldd "$p" 2>&1 | grep -F 'not found')
        [ -z "$missing" ] || fail "$p does not find its libraries: $missing"
    done
    [ ${#programs[@]} -eq 0 ] || echo "${programs[*]##*/}: every library found"
fi

end_of_checks "search paths: all checks passed"
