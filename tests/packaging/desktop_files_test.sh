#!/usr/bin/env bash
# The desktop entry and the AppStream metadata as installed, checked by the
# freedesktop and AppStream validators: no error, no warning, no hint (the
# AppStream validator's pedantic notes aside).
# Usage: desktop_files_test.sh desktop-entry|appstream BUILD_DIR
set -uo pipefail
what=$1 build=$2
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"
id=io.github.converttest.ConvertTest

cmake --install "$build" --component Program --prefix "$work/usr" >/dev/null || fail "install"
desktop=$work/usr/share/applications/$id.desktop
metainfo=$work/usr/share/metainfo/$id.metainfo.xml

case $what in
desktop-entry)
    need_command desktop-file-validate desktop-file-utils
    out=$(desktop-file-validate "$desktop" 2>&1); status=$?
    [ $status -eq 0 ] && [ -z "$out" ] || fail "desktop-file-validate: $out"
    # The entry starts the installed program by the name the package gives it,
    # with the icon the package installs.
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ -x "$work/usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not the installed program"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -f "$work/usr/share/icons/hicolor/32x32/apps/$icon.png" ] || fail "no icon $icon"
    pass "desktop-file-validate: no error, warning or hint; Exec=$exec_line, Icon=$icon installed"
    ;;
appstream)
    need_command appstreamcli appstream
    out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1); status=$?
    [ $status -eq 0 ] || fail "appstreamcli validate: $out"
    grep -E '^ *[EWI]: ' <<<"$out" && fail "appstreamcli validate reports the above"
    # The whole installed tree: the metadata with the desktop entry it names.
    out=$(appstreamcli validate-tree --no-net --no-color "$work" 2>&1); status=$?
    [ $status -eq 0 ] || fail "appstreamcli validate-tree: $out"
    grep -E '^ *[EWI]: ' <<<"$out" && fail "appstreamcli validate-tree reports the above"
    # What the metadata must say: its id, the licences and the screenshot.
    for want in "<id>$id</id>" '<project_license>MIT</project_license>' \
                '<metadata_license>MIT</metadata_license>' "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
                '/docs/screenshot.png</image>'; do
        grep -qF "$want" "$metainfo" || fail "the metadata lacks $want"
    done
    pass "appstreamcli validate and validate-tree: no error, warning or info"
    ;;
esac
