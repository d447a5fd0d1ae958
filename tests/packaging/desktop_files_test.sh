#!/usr/bin/env bash
# The desktop entry and the AppStream metadata as installed, checked by the
# freedesktop and AppStream validators: no error, no warning, no hint (the
# AppStream validator's pedantic notes aside).
# Usage: desktop_files_test.sh desktop-entry|appstream BUILD_DIR
set -uo pipefail
what=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
id=io.github.converttest.ConvertTest

need() { command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed (scripts/install-deps.sh installs $2)"; exit 77; }; }
cmake --install "$build" --component Program --prefix "$work/usr" >/dev/null || { echo "FAIL: install"; exit 1; }
desktop=$work/usr/share/applications/$id.desktop
metainfo=$work/usr/share/metainfo/$id.metainfo.xml

case $what in
desktop-entry)
    need desktop-file-validate desktop-file-utils
    out=$(desktop-file-validate "$desktop" 2>&1); status=$?
    [ $status -eq 0 ] && [ -z "$out" ] || { echo "FAIL: desktop-file-validate: $out"; exit 1; }
    # The entry starts the installed program by the name the package gives it,
    # with the icon the package installs.
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ -x "$work/usr/bin/${exec_line%% *}" ] || { echo "FAIL: Exec=$exec_line is not the installed program"; exit 1; }
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -f "$work/usr/share/icons/hicolor/32x32/apps/$icon.png" ] || { echo "FAIL: no icon $icon"; exit 1; }
    echo "PASS: desktop-file-validate: no error, warning or hint; Exec=$exec_line, Icon=$icon installed"
    ;;
appstream)
    need appstreamcli appstream
    out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1); status=$?
    [ $status -eq 0 ] || { echo "FAIL: appstreamcli validate: $out"; exit 1; }
    grep -E '^ *[EWI]: ' <<<"$out" && { echo "FAIL: appstreamcli validate reports the above"; exit 1; }
    # The whole installed tree: the metadata with the desktop entry it names.
    out=$(appstreamcli validate-tree --no-net --no-color "$work" 2>&1); status=$?
    [ $status -eq 0 ] || { echo "FAIL: appstreamcli validate-tree: $out"; exit 1; }
    grep -E '^ *[EWI]: ' <<<"$out" && { echo "FAIL: appstreamcli validate-tree reports the above"; exit 1; }
    # What the metadata must say: its id, the licences and the screenshot.
    for want in "<id>$id</id>" '<project_license>MIT</project_license>' \
                '<metadata_license>MIT</metadata_license>' "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
                '/docs/screenshot.png</image>'; do
        grep -qF "$want" "$metainfo" || { echo "FAIL: the metadata lacks $want"; exit 1; }
    done
    echo "PASS: appstreamcli validate and validate-tree: no error, warning or info"
    ;;
esac
