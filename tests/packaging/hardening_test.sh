#!/usr/bin/env bash
# Every ELF file that an install of the build puts in place (programs and
# libraries alike) as hardening-check sees it: PIE for programs, the stack
# protector, fortified C library calls where it calls any, RELRO and
# immediate binding. Control-flow protection is read from the objects the
# build compiled: the C library's start-up files (crti.o, crtn.o) carry no
# such mark on this system, and the linker marks a file only when every part
# of it does, so hardening-check's own check of it is left off exactly when
# those files lack it, and no object of ours may lack it. A Debug build has
# no fortified calls (cmake/Hardening.cmake: they need the optimiser), so
# there hardening-check's check of them is left off; every other check holds.
# Usage: hardening_test.sh BUILD_DIR C_COMPILER BUILD_TYPE
set -uo pipefail
build=$1 cc=$2 build_type=${3:-}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/scripts/test-lib.sh"
go_on_after_failures
need_command hardening-check devscripts
need_command readelf binutils

cmake --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1 || give_up "cmake --install: $(cat "$work/install.log")"

cet="x86 feature: IBT, SHSTK"
marked() { readelf -n "$1" 2>/dev/null | grep -qF "$cet"; }
options=()
case $(uname -m) in
x86_64 | i?86)
    unmarked=()
    for part in crti.o crtn.o; do
        file=$(realpath -m "$("$cc" -print-file-name=$part)")
        [ -f "$file" ] || give_up "$cc knows no $part"
        marked "$file" || unmarked+=("$file")
    done
    if [ ${#unmarked[@]} -gt 0 ]; then
        options+=(--nocfprotection)
        echo "Control-flow protection is read from the objects: the C library's ${unmarked[*]} carry no mark"
        objects=0
        while IFS= read -r -d '' object; do
            objects=$((objects + 1))
            marked "$object" || fail "${object#"$build"/} is built without control-flow protection (-fcf-protection)"
        done < <(find "$build" -path '*/CMakeFiles/*.dir/*' -name '*.o' -print0)
        [ $objects -gt 0 ] || fail "no object files in $build"
        pass "all $objects objects of the build are marked \"$cet\""
    fi
    ;;
*) options+=(--nocfprotection) ;;
esac
if [ "${build_type,,}" = debug ]; then
    options+=(--nofortify)
    echo "Fortified calls are not checked: a Debug build is not optimised, so it has none"
fi

files=0
while IFS= read -r -d '' file; do
    case $(file -b "$file") in ELF*) ;; *) continue ;; esac
    files=$((files + 1))
    # check's CCTZ module is built with the same flags, but its one call that
    # fortification could cover is the copy of a zone's name into CCTZ's
    # std::string, whose size is known only at run time: hardening-check
    # would find no checked call in it.
    file_options=("${options[@]}")
    case $file in */convert-test/cctz-reference.so) file_options+=(--nofortify) ;; esac
    report=$(hardening-check "${file_options[@]}" "$file" 2>&1) || fail "hardening-check ${file_options[*]}: $report"
    echo "$report"
done < <(find "$work/usr" -type f -print0 | sort -z)
[ $files -ge 2 ] || fail "the install holds $files ELF files, not at least the program and the library"

end_of_checks "hardening: all $files installed ELF files pass"
