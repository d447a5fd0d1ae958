#!/usr/bin/env bash
# The installed Windows program under Wine on a virtual X display, read from
# another process as a screen reader reads it (MSAA): each field named by its
# label's caption and described by its hint, each button named by its caption
# and described by its hint, and each label just before its field in the
# window order, where the system's own naming of an edit looks for it.
# Usage: screen_reader_under_wine.sh BUILD_DIR WINDOW_READER_EXE
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/wine-test-lib.sh"
installed_program_session "$@"

cd "$WINDOWS_BIN"
start_windows_program ConvertTest.exe

# One line a child window in the window order: class, text, name, description.
wine_output "$WINDOW_READER" reader "Convert Test" >"$work/read" || fail "the reader found no window"

# The fields and buttons in the window order, which for them is the order the
# design makes them in: class, name, description.
cat >"$work/expected" <<'EOF'
Edit|Month|Month: January (1)  to  December (12)
Edit|Day|Day: 1  to  31
Edit|Year|Year: 1970  to  2038
Edit|C Library Time_t|"C" Library time_t: msec since Jan 1, 1970  00:00:00
Edit|Hour|Hour: 0 (midnight)  to  23
Edit|Min|Minute: 0  to  59
Edit|Sec|Second: 0  to  59
Button|LclTime|Use time_t to calculate local time
Button|GmTime|Use time_t and TZ vars to calculate GM time
Button|MkTime|Use info above to make time_t
Edit|Delphi TDateTime|TDateTime equivalent to time_t
Edit|IsDST|Is Daylight Savings Time: 1 Yes, 0 No, -1 Compute
Edit|Wday/ Yday|Day of Week (1-7)/ Day of Year (1-366)  (read only)
EOF
awk -F'\t' -v OFS='|' '$1 == "Edit" || $1 == "Button" {print $1, $3, $4}' "$work/read" >"$work/got"
diff "$work/expected" "$work/got" >"$work/diff" ||
    fail "a screen reader reads other names or descriptions (- wanted, + read):
$(cat "$work/diff")"
pass "every field is named by its label and described by its hint, every button by its caption and hint"

# Where a reader takes the system's own name of an edit: the static text just
# before it in the window order.
misplaced=$(awk -F'\t' '$1 == "Edit" && !(before == "Static" && caption == $3) {print $3}
                        {before = $1; caption = $2}' "$work/read")
[ -z "$misplaced" ] || fail "not just after its label in the window order: $misplaced
$(cat "$work/read")"
pass "each label stands just before its field in the window order"

# A close request ends it, so that the session ends with it.
close_by_keyboard "$WINDOW"
expect_exit 0 "$PROGRAM_PID" "after a close request, once read" "$work/program.log"
pass "once read, a close request ends it with exit code 0"
