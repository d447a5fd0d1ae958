#!/usr/bin/env bash
# The application title comes from the program file's name: the installed
# program is copied under a table of names and started under a virtual X
# display. For each name the window keeps its caption "Convert Test", the
# desktop groups it under the title (the class part of WM_CLASS), and for some
# names a failing MkTime, typed and clicked as a user does, brings up an error
# box captioned with the title.
# Usage: title_under_names.sh BUILD_DIR CLOSE_REQUEST_TOOL
set -euo pipefail
build=$1
close_request=$2
export LC_ALL=C.UTF-8 TZ=UTC

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"

# File name | title it must give | whether to raise an error report under it.
# The names are UTF-8; copies, not symbolic links, since the program reads its
# own name through /proc/self/exe, which resolves links.
names=(
    "SAMPLE.V2.EXE|Sample|report"
    "probe.exe|probe|"
    "ConvertTest|Converttest|"
    "a.b.c|a|"
    "x|x|"
    "MiXeD-Case_2.bin|Mixed-case_2|"
    "ÉTÉ.exe|Été|report"
    "éLAN.Vital|élan|"
    "ÀÖØ|Àöø|"
    "𝐀BC.x|𝐀bc|"
)

cmake --install "$build" --prefix "$work/usr" >/dev/null
bin="$work/usr/bin"

start_xvfb "$work" || fail "no virtual display"

# The bytes of a window's 8-bit property, as lower-case hex pairs joined by
# spaces; empty when the window lacks it.
property_bytes() {
    xprop -id "$1" -notype -f "$2" 8x "$2" | sed -n 's/^[^=]*= //p' | tr -d ',' |
        sed 's/0x\([0-9a-f]\)\b/0x0\1/g; s/0x//g'
}
# The same form for the UTF-8 bytes of a text.
text_bytes() { printf '%s' "$1" | od -An -v -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

for row in "${names[@]}"; do
    IFS='|' read -r name title report <<<"$row"
    [ "$name" = ConvertTest ] || cp "$bin/ConvertTest" "$bin/$name"
    start_program "$bin/$name" 2>"$work/program.log"
    window=$(wait_for_window) || fail "$name: no window captioned Convert Test: $(cat "$work/program.log")"

    # (a) The window keeps its own caption, whatever the file is called.
    [ "$(property_bytes "$window" _NET_WM_NAME)" = "$(text_bytes "Convert Test")" ] ||
        fail "$name: caption is $(xprop -id "$window" _NET_WM_NAME)"

    # (b) WM_CLASS holds instance NUL class NUL. Its type says STRING (Latin-1),
    # but the bytes are those of the title in the locale's encoding, UTF-8 here,
    # which is what desktops match against; so the class is compared as bytes.
    class_part=$(property_bytes "$window" WM_CLASS | sed 's/ 00$//; s/.* 00 //')
    [ "$class_part" = "$(text_bytes "$title")" ] ||
        fail "$name: WM_CLASS $(xprop -id "$window" WM_CLASS), expected class \"$title\""

    # (c) A month that is not a number: edMon has the focus with its text
    # selected, so typing replaces it; nine Tabs reach MkTime, space presses it.
    if [ -n "$report" ]; then
        xdotool windowfocus --sync "$window"
        xdotool type --delay 20 "q"
        xdotool key --delay 20 --repeat 9 Tab
        xdotool key space
        box=$(wait_for_window "$title") || fail "$name: no error box captioned \"$title\""
        [ "$(property_bytes "$box" _NET_WM_NAME)" = "$(text_bytes "$title")" ] ||
            fail "$name: box caption $(xprop -id "$box" _NET_WM_NAME)"
        xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "$name: box not modal"
        "$close_request" "$box"
        # Closing the box leaves the program running with its window up.
        wait_until 20 window_has_gone "$box" || fail "$name: the box did not close"
        kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$name: the program ended with the box"
        pass "$name: error box captioned \"$title\""
    fi

    "$close_request" "$window"
    expect_exit 0 "$PROGRAM_PID" "$name: after a close request"
    pass "$name: caption \"Convert Test\", WM_CLASS class \"$title\""
done
