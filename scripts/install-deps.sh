#!/usr/bin/env bash
# Installs the Debian packages that Convert Test needs, those missing only:
#   install-deps.sh run    building the Linux program and showing its window,
#                          on a virtual display where there is none (scripts/run.sh)
#   install-deps.sh test   that and everything the test suites, the benchmarks,
#                          the Windows and the web builds need (scripts/test.sh); the default
# Safe to run again. A package named with an architecture (name:arch) has that
# architecture added to dpkg first.
set -euo pipefail

# The run set: the compiler and CMake, Qt 6 (with its Wayland plugin for a
# desktop without XWayland), GoogleTest and Xlib for the close-request tool
# that the build configures and run.sh uses, and what run.sh takes to show
# the window on a virtual display and photograph it; CLI11 (header only) for
# convert-test's arguments, also in the Windows builds; CCTZ, the reference
# that convert-test check holds a time library against.
run_packages=(
    build-essential
    cmake
    pkg-config
    libcli11-dev
    libcctz-dev
    qt6-base-dev
    qt6-base-dev-tools
    libgl-dev
    qt6-wayland
    libgtest-dev
    libx11-dev
    xvfb
    xauth
    x11-utils
    xdotool
    imagemagick
    fonts-dejavu-core
    fonts-liberation
)

# The rest of the test set.
test_packages=(
    git
    libgmock-dev
    googletest
    libbenchmark-dev
    hyperfine
    clang
    libclang-rt-14-dev
    time
    openbox
    xclip
    weston
    xwayland
    locales
    g++-mingw-w64-x86-64-posix
    g++-mingw-w64-i686-posix
    wine
    wine64
    wine32:i386
    dpkg-dev
    fakeroot
    file
    lintian
    desktop-file-utils
    appstream
    man-db
    nsis
    emscripten
    unzip
    dateutils
    parallel
)

# The checks of the packages and the library (scripts/reproducible.sh,
# hardening-check, abidiff), without what they recommend: devscripts and
# diffoscope recommend a few hundred megabytes that these checks never use.
test_packages_no_recommends=(
    diffoscope-minimal
    abigail-tools
    devscripts
)

# The web page's tests and benchmark: the system's Chromium and Firefox,
# driven by puppeteer-core from npm (the lockfile's version, npm ci below).
web_test_packages=(
    chromium
    firefox-esr
    webkit2gtk-driver
)

# The locales the tests start the program under: a comma as decimal point,
# and U+066B ARABIC DECIMAL SEPARATOR (two bytes in UTF-8).
test_locales=(
    de_DE
    fa_IR
)

lean=()
case ${1:-test} in
run) packages=("${run_packages[@]}") locales=() ;;
test)
    packages=("${run_packages[@]}" "${test_packages[@]}" "${web_test_packages[@]}") locales=("${test_locales[@]}")
    lean=("${test_packages_no_recommends[@]}")
    # The web build's tools and its tests run on Node, and npm installs the
    # tests' packages: Debian's, unless the machine has its own (a Node.js
    # package from elsewhere carries its npm and conflicts with Debian's).
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
    ;;
*)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
missing_lean=()
for p in "${lean[@]}"; do
    installed "$p" || missing_lean+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    for p in "${missing[@]}"; do
        [[ $p == *:* ]] || continue
        arch=${p##*:}
        [ "$arch" = "$(dpkg --print-architecture)" ] || dpkg --print-foreign-architectures | grep -qx "$arch" ||
            $sudo dpkg --add-architecture "$arch"
    done
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
if [ ${#missing_lean[@]} -gt 0 ]; then
    echo "Installing: ${missing_lean[*]}"
    [ ${#missing[@]} -gt 0 ] || $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing_lean[@]}"
fi

for l in "${locales[@]}"; do
    locale -a 2>/dev/null | grep -qx "$l.utf8" || $sudo localedef -i "$l" -f UTF-8 "$l.UTF-8"
done

# The npm packages of the web tests, as package-lock.json pins them.
if [ "${1:-test}" = test ]; then
    root=$(cd "$(dirname "$0")/.." && pwd)
    locked=$(sed -n '/"node_modules\/puppeteer-core"/,/}/s/.*"version": "\(.*\)".*/\1/p' "$root/package-lock.json")
    installed=$(sed -n 's/^  "version": "\(.*\)".*/\1/p' "$root/node_modules/puppeteer-core/package.json" 2>/dev/null || true)
    [ "$installed" = "$locked" ] || (cd "$root" && npm ci --no-audit --no-fund)
fi
