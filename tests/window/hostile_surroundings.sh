#!/usr/bin/env bash
# The installed program started in hostile surroundings, one row each: odd time
# zone settings, locales, a missing home and run-time folder, a hundred odd
# command-line arguments. In every row the window opens, the date serial of the
# start-up MkTime reads as expected (copied out of edDateTime as a user copies
# it: Tab to the field, which selects its text, then Ctrl+C), and a close
# request ends the program with exit code 0.
# Usage: hostile_surroundings.sh BUILD_DIR CLOSE_REQUEST_TOOL
set -euo pipefail
build=$1
close_request=$2

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test-lib.sh"

cmake --install "$build" --prefix "$work/usr" >/dev/null
start_xvfb "$work" || fail "no virtual display"

# 1 January 1980, 12:25:00: day 29221 and 745/1440 of a day, "%f" rounds to two decimals.
dot=29221.52
comma=29221,52
arabic=$'29221\u066b52'  # U+066B ARABIC DECIMAL SEPARATOR, two bytes

long_tz=$(printf 'A%.0s' $(seq 5000))
# A hundred odd arguments: empty, blanks, format directives, options Qt and
# other programs take (none that picks a platform or a display), bytes that are
# no UTF-8, control characters and a long one.
odd=("" " " "%s%s%s%n" "%x" "-" "--" "--help" "-h" "-v" "--version" "-style" "nosuchstyle"
     "-stylesheet" "/nonexistent.qss" "-session" "x" "-name" "odd" "-reverse" "-nograb" "-sync"
     "-qmljsdebugger=port:1" "--platformtheme" "none" $'\xff\xfe' $'\xc3' $'\e[31m' $'a\tb' $'\r'
     "*" "../../../../etc/passwd" "\$HOME" "\`id\`" "'" '"' "$(printf 'z%.0s' $(seq 4000))")
args=()
while [ ${#args[@]} -lt 100 ]; do args+=("${odd[@]}"); done
args=("${args[@]:0:100}")

# name | expected serial | one setting, "-u NAME" to unset NAME, or ARGS for the arguments
rows=(
    "TZ garbage|$dot|TZ=!!not-a-zone!!"
    "TZ a missing zone|$dot|TZ=:Nowhere/Missing_Zone"
    "TZ of 5,000 characters|$dot|TZ=$long_tz"
    "TZ a bad rule|$dot|TZ=EST5EDT,M13.9.9/99,J400"
    "an unknown locale|$dot|LC_ALL=xx_YY.UTF-8"
    "a comma locale|$comma|LC_ALL=de_DE.UTF-8"
    "a two-byte separator locale|$arabic|LC_ALL=fa_IR.UTF-8"
    "no HOME|$dot|-u HOME"
    "no XDG_RUNTIME_DIR|$dot|-u XDG_RUNTIME_DIR"
    "100 odd arguments|$dot|ARGS"
)

# The copied text reaches the clipboard a moment after the key press.
clipboard_holds_text() {
    serial=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [ -n "$serial" ]
}
for row in "${rows[@]}"; do
    IFS='|' read -r name expected change <<<"$row"
    program_args=()
    env_args=(LC_ALL=C.UTF-8 TZ=UTC)
    if [ "$change" = ARGS ]; then program_args=("${args[@]}")
    elif [ "${change%% *}" = -u ]; then env_args=(-u "${change#-u }" "${env_args[@]}")
    else env_args+=("$change"); fi
    printf '' | xclip -selection clipboard -i  # nothing left from the row before
    start_program env "${env_args[@]}" "$work/usr/bin/ConvertTest" "${program_args[@]}" 2>"$work/program.log"
    window=$(wait_for_window) || fail "$name: no window: $(head -c 2000 "$work/program.log")"

    # edMon has the focus; ten Tabs reach edDateTime, selecting its text.
    xdotool windowfocus --sync "$window"
    xdotool key --delay 20 --repeat 10 Tab
    xdotool key --clearmodifiers ctrl+c
    wait_until 5 clipboard_holds_text || true
    expect_equal "$name: edDateTime" "$serial" "$expected"

    "$close_request" "$window"
    expect_exit 0 "$PROGRAM_PID" "$name: after a close request" "$work/program.log"
    pass "$name: the window opens, edDateTime reads $serial, a close request ends it with 0"
done
