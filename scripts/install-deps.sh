#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth x11-utils xdotool imagemagick libx11-dev time openbox xclip
    weston qt6-wayland xwayland
    fonts-dejavu-core fonts-liberation
    locales
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 wine32:i386
    dpkg-dev fakeroot file lintian desktop-file-utils appstream man-db
)

# The locales the tests start the program under: a comma as decimal point,
# and U+066B ARABIC DECIMAL SEPARATOR (two bytes in UTF-8).
test_locales=(de_DE fa_IR)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# The 32-bit Windows build runs under Wine's 32-bit loader, an i386 package:
# the architecture is added once, and the package lists then need reading.
updated=""
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture for wine32"
    $sudo dpkg --add-architecture i386
    $sudo apt-get update -qq
    updated=yes
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    [ -n "$updated" ] || $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

for l in "${test_locales[@]}"; do
    locale -a 2>/dev/null | grep -qx "$l.utf8" || $sudo localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
