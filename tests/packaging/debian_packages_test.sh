#!/usr/bin/env bash
# The Debian packages as cpack makes them from the build tree: lintian finds no
# error and no warning, and each package holds what a Debian user and a
# developer expect, owned by root, with sums that match.
# Usage: debian_packages_test.sh BUILD_DIR OUTPUT_DIR
# OUTPUT_DIR receives the three .deb files (packaging/install_and_run.sh
# installs them from there).
set -uo pipefail
build=$1 out=$2
# The staged folders take their modes from the umask, and the packages theirs.
umask 022
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/test-lib.sh"
go_on_after_failures
need_command cpack cmake
need_command dpkg-deb dpkg
need_command dpkg-shlibdeps dpkg-dev
need_command lintian lintian
need_command fakeroot fakeroot

rm -rf "$out" && mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 || give_up "cpack: $(cat "$out/cpack.log")"
mapfile -t debs < <(cd "$out" && ls ./*.deb | sort)
[ "${debs[*]}" = "./convert-test_1.0.0_amd64.deb ./libquilvex-dev_1.0.0_amd64.deb ./libquilvex1_1.0.0_amd64.deb" ] ||
    fail "packages made: ${debs[*]}"
cd "$out"

# lintian, as root too: fakeroot would hide nothing it checks.
lintian_out=$(lintian --fail-on error,warning --display-info ./*.deb 2>&1 | grep -v 'running with root privileges')
status=${PIPESTATUS[0]}
echo "lintian: ${lintian_out:-no tags}"
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings"

field() { dpkg-deb -f "$1" "$2"; }
has() { grep -qxF -- "$2" <<<"$(dpkg-deb -c "$1" | awk '{ print $6 }')" || fail "$1 lacks $2"; }
arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

for deb in ./*.deb; do
    pkg=$(field "$deb" Package)
    # Owners and modes: root, directories 755, files 644 or 755.
    bad=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" || ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
                                    ($1 ~ /^-/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x")')
    [ -z "$bad" ] || fail "$pkg: owners or modes: $bad"
    # The sums in the control member match the files.
    rm -rf tree && mkdir tree && dpkg-deb -x "$deb" tree && dpkg-deb -e "$deb" tree/DEBIAN
    (cd tree && md5sum --quiet -c DEBIAN/md5sums) >/dev/null 2>&1 || fail "$pkg: md5sums do not match"
    # Licence and changelog in the package's own doc folder.
    copyright=tree/usr/share/doc/$pkg/copyright
    head -n 1 "$copyright" 2>/dev/null | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "$pkg: no machine-readable copyright file"
    grep -q '^License: Expat$' "$copyright" 2>/dev/null || fail "$pkg: copyright names no Expat (MIT) licence"
    changelog=tree/usr/share/doc/$pkg/changelog.gz
    # gzip -9n: no file name, no time stamp, the best compression flag.
    header=$(od -An -tx1 -N9 "$changelog" 2>/dev/null | tr -d ' \n')
    [ "$header" = 1f8b08000000000002 ] ||
        fail "$pkg: changelog.gz is not made by gzip -9n (header $header)"
    zcat "$changelog" | head -n 1 | grep -qx 'convert-test (1.0.0) unstable; urgency=medium' ||
        fail "$pkg: changelog's first line: $(zcat "$changelog" | head -n 1)"
    # Every ELF file stripped, and its search path entries only $ORIGIN ones.
    while IFS= read -r -d '' f; do
        case $(file -b "$f") in *ELF*'not stripped'*) fail "$pkg: ${f#tree/} is not stripped" ;; esac
    done < <(find tree -type f -print0)
    "$here/search_paths.sh" installed tree >/dev/null 2>&1 ||
        fail "$pkg: $("$here/search_paths.sh" installed tree 2>&1)"
    # The extended description is more than its synopsis.
    [ "$(field "$deb" Description | wc -l)" -ge 4 ] || fail "$pkg: the description has no real extended part"
    [ -z "$(dpkg-deb -I "$deb" | grep -E '^ +[0-9]+ bytes.* (preinst|postinst|prerm|postrm) *$')" ] ||
        fail "$pkg: has maintainer scripts"
done

lib=./libquilvex1_1.0.0_amd64.deb dev=./libquilvex-dev_1.0.0_amd64.deb prog=./convert-test_1.0.0_amd64.deb
# The library package: the versioned library and its SONAME link, the
# ldconfig trigger, shlibs and symbols.
has $lib ./usr/lib/$arch/libQuilvex.so.1.0.0
has $lib ./usr/lib/$arch/libQuilvex.so.1
rm -rf lib && dpkg-deb -x $lib lib && dpkg-deb -e $lib lib/DEBIAN
soname=$(readelf -d lib/usr/lib/$arch/libQuilvex.so.1.0.0 | sed -n 's/.*(SONAME).*\[\(.*\)\]$/\1/p')
[ "$soname" = libQuilvex.so.1 ] || fail "libquilvex1: SONAME '$soname'"
grep -qx 'activate-noawait ldconfig' lib/DEBIAN/triggers 2>/dev/null || fail "libquilvex1: no ldconfig trigger"
grep -qx 'libQuilvex 1 libquilvex1 (>= 1.0.0)' lib/DEBIAN/shlibs 2>/dev/null || fail "libquilvex1: shlibs"
# Every export under its version (nm: name@@VERSION), the version node itself
# among them (QUILVEX_1.0@QUILVEX_1.0).
exports=$(nm -D --defined-only lib/usr/lib/$arch/libQuilvex.so.1.0.0 |
    awk '$2 == "T" || $2 == "A" { name = $3; if (name !~ /@/) name = name "@@" name; sub(/@@/, "@", name); print name }' | sort)
symbols=$(awk '/^ / { print $1 }' lib/DEBIAN/symbols 2>/dev/null | sort)
[ -n "$symbols" ] && [ "$exports" = "$symbols" ] || fail "libquilvex1: symbols file '$symbols' against exports '$exports'"
field $lib Depends | grep -q '^libc6 (>= ' || fail "libquilvex1: Depends: $(field $lib Depends)"
[ "$(field $lib Section)" = libs ] || fail "libquilvex1: section $(field $lib Section)"

# The development package: header, unversioned link, pkg-config, CMake package.
has $dev ./usr/include/quilvex.h
has $dev ./usr/lib/$arch/libQuilvex.so
has $dev ./usr/lib/$arch/pkgconfig/quilvex.pc
has $dev ./usr/lib/$arch/cmake/Quilvex/QuilvexConfig.cmake
has $dev ./usr/lib/$arch/cmake/Quilvex/QuilvexConfigVersion.cmake
grep -qF "./usr/lib/$arch/libQuilvex.so -> libQuilvex.so.1" <<<"$(dpkg-deb -c $dev)" || fail "libquilvex-dev: libQuilvex.so is no link to libQuilvex.so.1"
[ "$(field $dev Depends)" = "libquilvex1 (= 1.0.0)" ] || fail "libquilvex-dev: Depends: $(field $dev Depends)"
rm -rf dev && dpkg-deb -x $dev dev
grep -qx 'prefix=/usr' dev/usr/lib/$arch/pkgconfig/quilvex.pc || fail "quilvex.pc: $(head -n 1 dev/usr/lib/$arch/pkgconfig/quilvex.pc)"
# The functions' manual page, under each function's name, as man finds it
# once the package is installed.
for page in cmktime clocaltime cgmtime; do
    [ -f dev/usr/share/man/man3/$page.3.gz ] || fail "libquilvex-dev lacks the manual page $page(3)"
done
[ "$(readlink dev/usr/share/man/man3/clocaltime.3.gz)" = cmktime.3.gz ] ||
    fail "clocaltime.3.gz is no link to cmktime.3.gz"
if command -v man >/dev/null; then
    for page in cmktime clocaltime cgmtime; do
        text=$(MANPATH="$PWD/dev/usr/share/man" MANWIDTH=80 man 3 $page 2>&1 | col -bx | tr -s " ")
        grep -q "^NAME" <<<"$text" && grep -qF "cmktime, clocaltime, cgmtime - convert" <<<"$text" ||
            fail "man 3 $page shows: $(head -n 5 <<<"$text")"
        grep -qF "int32_t $page(TTimeRec *rec, int32_t *timeVal);" <<<"$text" ||
            fail "man 3 $page shows no synopsis of $page"
    done
fi

# The program's package: program, desktop entry, metadata, icons, manual page.
has $prog ./usr/bin/ConvertTest
has $prog ./usr/share/applications/io.github.converttest.ConvertTest.desktop
has $prog ./usr/share/metainfo/io.github.converttest.ConvertTest.metainfo.xml
has $prog ./usr/share/man/man1/ConvertTest.1.gz
has $prog ./usr/bin/convert-test
has $prog ./usr/share/man/man1/convert-test.1.gz
rm -rf prog && dpkg-deb -x $prog prog
for size in 16 32 48 64 128 256; do
    icon=prog/usr/share/icons/hicolor/${size}x${size}/apps/io.github.converttest.ConvertTest.png
    file -b "$icon" 2>/dev/null | grep -q "^PNG image data, $size x $size," || fail "icon $size: $(file -b "$icon" 2>&1)"
done
zcat prog/usr/share/man/man1/ConvertTest.1.gz | grep -q '^\.TH CONVERTTEST 1 ' || fail "the manual page is no ConvertTest(1)"
depends=$(field $prog Depends)
# libcctz2: convert-test check's reference.
for dep in 'libquilvex1 (>= 1.0.0)' libqt6widgets6 libc6 libcctz2; do
    grep -qF "$dep" <<<"$depends" || fail "convert-test: Depends lacks $dep: $depends"
done
[ "$(readelf -d prog/usr/bin/ConvertTest | sed -n 's/.*(NEEDED).*\[\(libQuilvex.*\)\]$/\1/p')" = libQuilvex.so.1 ] ||
    fail "ConvertTest does not need libQuilvex.so.1"
zcat prog/usr/share/man/man1/convert-test.1.gz | grep -q '^\.TH CONVERT-TEST 1 ' ||
    fail "the manual page is no convert-test(1)"
[ "$(readelf -d prog/usr/bin/convert-test | sed -n 's/.*(NEEDED).*\[\(libQuilvex.*\)\]$/\1/p')" = libQuilvex.so.1 ] ||
    fail "convert-test does not need libQuilvex.so.1"
# No toolkit, no C++ run-time and no CCTZ: convert-test needs the C library,
# its loader and the time library alone; CCTZ comes with check's module.
needed=$(readelf -d prog/usr/bin/convert-test | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | grep -v -e '^libQuilvex' \
         -e '^libc\.so' -e '^libm\.so' -e '^ld-linux' | tr '\n' ' ')
[ -z "$needed" ] || fail "convert-test needs $needed"
module=prog/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/convert-test/cctz-reference.so
[ -f "$module" ] || fail "no CCTZ module at ${module#prog}"
readelf -d "$module" | grep -q 'NEEDED.*\[libcctz\.so\.2\]' || fail "${module#prog} does not need libcctz.so.2"

rm -rf tree lib dev prog

# SOURCE_DATE_EPOCH set but empty, as a build script leaves it that exports
# the variable with no time to give: the packages carry the commit's time as
# when it is unset. One that is no number stops cpack with a sentence that
# names it.
commit_time=$(git -C "$here/../.." log -1 --format=%ct 2>/dev/null || true)
if [[ $commit_time =~ ^[0-9]+$ ]]; then
    (cd "$build" && SOURCE_DATE_EPOCH='' cpack -G DEB -B "$work/empty-epoch") >"$work/empty-epoch.log" 2>&1 ||
        fail "cpack with SOURCE_DATE_EPOCH empty: $(tail -n 5 "$work/empty-epoch.log")"
    commit_date=$(TZ=UTC date -d "@$commit_time" '+%Y-%m-%d %H:%M:%S')
    for deb in "$work"/empty-epoch/*.deb; do
        [ -f "$deb" ] || { fail "cpack with SOURCE_DATE_EPOCH empty made no package"; break; }
        times=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time | awk '{ print $4, $5 }' | sort -u)
        expect_equal "$(basename "$deb") with SOURCE_DATE_EPOCH empty: its files' times" "$times" "$commit_date"
    done
else
    echo "No commit's time in $here/../..: the packages made with SOURCE_DATE_EPOCH empty are not compared with it"
fi
if (cd "$build" && SOURCE_DATE_EPOCH=yesterday cpack -G DEB -B "$work/word-epoch") >"$work/word-epoch.log" 2>&1; then
    fail "cpack made packages with SOURCE_DATE_EPOCH=yesterday"
fi
grep -qF "SOURCE_DATE_EPOCH is 'yesterday', not a whole number of seconds" "$work/word-epoch.log" ||
    fail "cpack with SOURCE_DATE_EPOCH=yesterday says: $(tail -n 5 "$work/word-epoch.log")"

end_of_checks "Debian packages: all checks passed"
