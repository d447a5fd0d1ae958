#!/usr/bin/env bash
# The zip a Windows user downloads, as `cpack -G ZIP` makes it: one folder
# holding ConvertTest.exe beside Quilvex.dll, the header, the import library
# and the library's pkg-config and CMake files for other callers, the licence
# and the notices of the run-time linked in, and nothing else (no test
# program, no other DLL); the program and the DLL need only Windows' own DLLs
# and carry the version and the licence's copyright line in their resources.
# Usage: windows_zip_test.sh BUILD_DIR OBJDUMP PE_CHECK SYSTEM_NAME WINDRES
set -euo pipefail
build=$1 objdump=$2 pe_check=$3 system=$4 windres=$5
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/scripts/test-lib.sh"

(cd "$build" && cpack -G ZIP -B "$work/out" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
zips=("$work"/out/convert-test-*-"$system".zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "no single convert-test-*-$system.zip: $(ls "$work/out")"
zip=${zips[0]}
top=$(basename "$zip" .zip)
echo "$(basename "$zip"): $(stat -c %s "$zip") bytes"

# Every file, folders left out, without the top folder.
files=$(unzip -Z1 "$zip" | grep -v '/$' | sed "s|^$top/||" | sort)
expected=$(sort <<'LIST'
LICENSE.txt
MINGW-W64-NOTICES.txt
bin/ConvertTest.exe
bin/Quilvex.dll
bin/convert-test.exe
include/quilvex.h
lib/cmake/Quilvex/QuilvexConfig.cmake
lib/cmake/Quilvex/QuilvexConfigVersion.cmake
lib/cmake/Quilvex/QuilvexTargets-CONFIG.cmake
lib/cmake/Quilvex/QuilvexTargets.cmake
lib/libQuilvex.dll.a
lib/pkgconfig/quilvex.pc
LIST
)
# The exported targets' per-configuration file is named after the build type.
actual=$(sed 's|^lib/cmake/Quilvex/QuilvexTargets-[a-z]*\.cmake$|lib/cmake/Quilvex/QuilvexTargets-CONFIG.cmake|' <<<"$files" | sort)
[ "$actual" = "$expected" ] || fail "the zip holds:
$files
and not exactly:
$expected"
unzip -Z1 "$zip" | grep -qv "^$top/" && fail "files outside the folder $top"
echo "PASS: the zip holds the program, the library for callers, the licence and the notices, in $top/"

unzip -q "$zip" -d "$work/unpacked"
dir="$work/unpacked/$top"
"$pe_check" "$objdump" "$dir/bin/ConvertTest.exe" || fail "ConvertTest.exe"
"$pe_check" "$objdump" "$dir/bin/convert-test.exe" || fail "convert-test.exe"
"$pe_check" "$objdump" "$dir/bin/Quilvex.dll" cmktime clocaltime cgmtime || fail "Quilvex.dll"
cmp -s "$dir/LICENSE.txt" "$root/LICENSE" || fail "LICENSE.txt is not the project's licence"
grep -q "winpthreads" "$dir/MINGW-W64-NOTICES.txt" || fail "the notices do not cover winpthreads"
# The folder works wherever it is unpacked: the prefix is found from the file's place.
grep -qxF 'prefix=${pcfiledir}/../..' "$dir/lib/pkgconfig/quilvex.pc" ||
    fail "quilvex.pc's prefix is no path from its own folder: $(grep '^prefix=' "$dir/lib/pkgconfig/quilvex.pc")"
echo "PASS: the program and the DLL import only Windows' own DLLs; licence and notices in place"

version=${top#convert-test-}
version=${version%-"$system"}
copyright=$(grep -m1 '^Copyright ' "$root/LICENSE")
version_check=$(dirname "$pe_check")/version_check.sh
for file in bin/ConvertTest.exe bin/Quilvex.dll bin/convert-test.exe; do
    "$version_check" "$windres" "$dir/$file" "OriginalFilename=$(basename "$file")" "ProductName=Convert Test" \
        "FileVersion=$version" "ProductVersion=$version" "LegalCopyright=$copyright" || fail "$file's version"
done
echo "PASS: ConvertTest.exe, convert-test.exe and Quilvex.dll carry the version $version and \"$copyright\""
