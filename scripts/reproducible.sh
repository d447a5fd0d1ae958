#!/usr/bin/env bash
# Builds the checked-out commit twice and compares what users download: the
# Debian packages (preset default), the zip and the installer (windows-x64,
# windows-x86) or the page folder (web). Every file must be the same byte for
# byte; whatever differs is shown by diffoscope. Prints each file's SHA-256.
#
#   scripts/reproducible.sh PRESET [FIRST_BUILD_DIR] [--plant]
#
# The first build is FIRST_BUILD_DIR when given (a build of this checkout by
# `cmake --preset PRESET`, such as the test command's), else one made here.
# The second is made here from a clone of the same commit, in another folder
# (on a tmpfs, /dev/shm, where the first is on another kind of file system),
# later, under another time zone, locale and umask. --plant changes the second
# build's copy of a file that every package carries (the Debian copyright
# file, the licence, the page), to show that a difference is caught: the
# script then fails.
# Exit code: 0 all the same, 1 something differs, 2 cannot compare, 77 (skip)
# the checkout has changes not yet committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/test-lib.sh"

preset="" first="" plant=""
for arg in "$@"; do
    case $arg in
    --plant) plant=1 ;;
    -*) echo "usage: $0 PRESET [FIRST_BUILD_DIR] [--plant]" >&2; exit 2 ;;
    *) if [ -z "$preset" ]; then preset=$arg; else first=$(realpath "$arg"); fi ;;
    esac
done
case $preset in
default | windows-x64 | windows-x86 | web) ;;
*) echo "usage: $0 PRESET [FIRST_BUILD_DIR] [--plant]; PRESET: default, windows-x64, windows-x86 or web" >&2; exit 2 ;;
esac
command -v diffoscope >/dev/null || { echo "no diffoscope (scripts/install-deps.sh installs diffoscope-minimal)" >&2; exit 2; }
jobs=$(nproc 2>/dev/null || echo 2)
commit=$(git -C "$root" rev-parse HEAD)
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    echo "SKIP: the checkout has changes that are not committed, which a second build of the commit lacks"
    exit 77
fi

# clone FOLDER: the commit, checked out in FOLDER/src.
clone() {
    git clone --quiet --no-checkout "$root" "$1/src"
    git -C "$1/src" checkout --quiet --detach "$commit"
}
# build SOURCE: the preset's build of SOURCE, in SOURCE/build/PRESET.
build() {
    (cd "$1" && cmake --preset "$preset" -DCONVERT_TEST_TESTS=OFF >/dev/null &&
        cmake --build "build/$preset" -j "$jobs" >/dev/null)
}
# outputs BUILD_DIR OUT: what users get of the build, in OUT.
outputs() {
    mkdir -p "$2"
    case $preset in
    default) (cd "$1" && cpack -G DEB -B "$2/cpack") >"$2/cpack.log" 2>&1 ;;
    windows-*)
        local generators=ZIP
        command -v makensis >/dev/null && generators="ZIP;NSIS"
        (cd "$1" && cpack -G "$generators" -B "$2/cpack") >"$2/cpack.log" 2>&1
        ;;
    web) cp -a "$1/page" "$2/page" ;;
    esac || { echo "making the packages of $1 failed:" >&2; cat "$2/cpack.log" >&2; exit 2; }
    case $preset in
    web) mv "$2/page" "$2/files" ;;
    *) mkdir "$2/files" && mv "$2"/cpack/*.deb "$2"/cpack/*.zip "$2"/cpack/*.exe "$2/files/" 2>/dev/null || true ;;
    esac
}

started=$(date +%s)
if [ -z "$first" ]; then
    echo "=== $preset: the first build, in $work/one"
    clone "$work/one"
    first="$work/one/src/build/$preset"
    build "$work/one/src"
fi
outputs "$first" "$work/first"

# The second: another folder (of another length), on another kind of file
# system where there is one (a tmpfs lists a folder's files in another order
# than a disk's), later, in another zone, locale and umask.
other="$work/second-build-in-a-folder-of-another-name"
if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(stat -f -c %T /dev/shm)" != "$(stat -f -c %T "$first")" ]; then
    other=$(mktemp -d /dev/shm/convert-test-second-build.XXXXXX)
    stop_at_exit rm -rf "$other"
fi
locale=C.UTF-8
locale -a 2>/dev/null | grep -qx 'de_DE.utf8' && locale=de_DE.UTF-8
echo "=== $preset: the second build, in $other ($(stat -f -c %T "$other"); TZ=Pacific/Kiritimati, LC_ALL=$locale, umask 0077)"
(
    umask 0077
    export TZ=Pacific/Kiritimati LC_ALL=$locale LANG=$locale
    clone "$other"
    if [ -n "$plant" ]; then
        case $preset in
        default) planted=packaging/debian/copyright.in ;;
        windows-*) planted=LICENSE ;;
        web) planted=window/web/ConvertTest.html ;;
        esac
        echo "A planted difference." >>"$other/src/$planted"
    fi
    build "$other/src"
    outputs "$other/src/build/$preset" "$work/second"
)
elapsed=$(($(date +%s) - started))

status=0
mapfile -t files < <(cd "$work/first/files" && find . -type f | sort)
mapfile -t second_files < <(cd "$work/second/files" && find . -type f | sort)
[ ${#files[@]} -gt 0 ] || { echo "the first build made nothing to compare" >&2; exit 2; }
if [ "${files[*]}" != "${second_files[*]}" ]; then
    echo "DIFFERS: the builds made other files: ${files[*]} against ${second_files[*]}"
    status=1
fi
for f in "${files[@]}"; do
    a="$work/first/files/$f" b="$work/second/files/$f"
    [ -f "$b" ] || continue
    if cmp -s "$a" "$b"; then
        echo "same: $(sha256sum "$a" | cut -d' ' -f1)  ${f#./}"
    else
        echo "DIFFERS: ${f#./}"
        diffoscope --text - --no-progress "$a" "$b" || true
        status=1
    fi
done
echo "=== $preset: $([ $status -eq 0 ] && echo "every file the same" || echo "the builds differ"); the builds took ${elapsed} s"
exit $status
