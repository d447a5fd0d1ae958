#!/usr/bin/env bash
# The library as a C developer uses it: the build is installed into a fresh
# prefix, and a small C program is built against it once through pkg-config
# and once through find_package(Quilvex), then run.
# Usage: consumer_test.sh BUILD_DIR C_COMPILER [EXTRA_FLAGS]
# EXTRA_FLAGS go to both builds (the sanitizer flags of an instrumented library).
set -euo pipefail
build=$1 cc=$2 extra=${3:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/test-lib.sh"
export TZ=UTC LC_ALL=C

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
expected='1970-01-01 00:00:00 wday 5 yday 1 dst 0
time value 0'
read -r -a extra_flags <<<"$extra"

check_program() {  # how it was built, program
    local how=$1 program=$2 needed out
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(libQuilvex[^]]*\)\]$/\1/p')
    [ "$needed" = libQuilvex.so.1 ] || fail "$how: the program needs '$needed', not libQuilvex.so.1"
    out=$("${@:3}" "$program") || fail "$how: the program failed: $out"
    [ "$out" = "$expected" ] || fail "$how: printed '$out'"
    pass "$how: needs libQuilvex.so.1 and prints the epoch in UTC"
}

# pkg-config, run with the library folder it names.
pc_dir=$(dirname "$(find "$prefix" -name quilvex.pc)")
export PKG_CONFIG_PATH=$pc_dir
[ "$(pkg-config --modversion quilvex)" = 1.0.0 ] || fail "pkg-config version $(pkg-config --modversion quilvex)"
libdir=$(pkg-config --variable=libdir quilvex)
[ -e "$libdir/libQuilvex.so" ] || fail "pkg-config's libdir $libdir holds no libQuilvex.so"
# shellcheck disable=SC2046
"$cc" -std=c99 -Wall -Wextra -Wpedantic -Werror "${extra_flags[@]}" "$here/consumer/consumer.c" \
    $(pkg-config --cflags --libs quilvex) -o "$work/consumer_pc"
check_program "pkg-config" "$work/consumer_pc" env LD_LIBRARY_PATH="$libdir"

# find_package: the imported target carries the include folder and the library.
cmake -S "$here/consumer" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="-Wall -Wextra -Wpedantic -Werror $extra" \
      -DCMAKE_EXE_LINKER_FLAGS="$extra" >"$work/configure.log" 2>&1 ||
    fail "find_package: configure failed: $(cat "$work/configure.log")"
cmake --build "$work/cmake" >"$work/build.log" 2>&1 || fail "find_package: build failed: $(cat "$work/build.log")"
check_program "find_package" "$work/cmake/consumer" env

# The version file refuses another major version.
mkdir -p "$work/v2"
cat >"$work/v2/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(WantsVersion2 LANGUAGES C)
find_package(Quilvex 2 REQUIRED)
CMAKE
if cmake -S "$work/v2" -B "$work/v2/build" -DCMAKE_PREFIX_PATH="$prefix" >"$work/v2.log" 2>&1; then
    fail "find_package(Quilvex 2) found version 1.0.0"
fi
grep -q 'QuilvexConfig.cmake, version: 1.0.0' "$work/v2.log" || fail "find_package(Quilvex 2): $(cat "$work/v2.log")"
pass "find_package(Quilvex 2) refuses version 1.0.0"
