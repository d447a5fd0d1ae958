#!/usr/bin/env bash
# The installed Windows program under Wine on a virtual X display, read from
# another process as a screen reader reads it (MSAA): each field named by its
# label's caption and described by its hint, each button named by its caption
# and described by its hint, and each label just before its field in the
# window order, where the system's own naming of an edit looks for it.
# Usage: screen_reader_under_wine.sh BUILD_DIR WINDOW_READER_EXE DESIGN_EXE
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/wine-test-lib.sh"
installed_program_session "$1" "$2"
design=$3

cd "$WINDOWS_BIN"
start_windows_program ConvertTest.exe

# One line a child window in the window order: class, text, name, description.
wine_output "$WINDOW_READER" reader "Convert Test" >"$work/read" || fail "the reader found no window"

# The fields and buttons in the window order, which for them is the order the
# design makes them in: class, name, description, as the design has them
# (the system's classes for its kinds).
wine_output "$design" named | sed 's/^TEdit|/Edit|/; s/^TBitBtn|/Button|/' >"$work/expected" ||
    fail "the design's names: $(cat "$work/expected")"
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
