# The cases of a binding test: the probe (probe.cpp) started with the real
# library beside it, with none, and with one that lacks an export, each
# through the loader of the system under test. Sourced after test-lib.sh.
#
# probe_cases RUN: one case a line on stdin,
#     what | library | status | output | message
# For each, RUN LIBRARY places LIBRARY beside the probe (nothing where it is
# empty), starts the probe and sets rc, out and err to its exit code, its
# standard output and the loader's messages; then the case checks
#   status:  the exit code, "fails" for any but 0 (none asked where empty);
#   output:  the probe's standard output, its lines joined by "/";
#   message: an extended regular expression that a line of the messages
#            matches (none asked where it is empty).
probe_cases() {
    local run=$1 what library status output message
    while IFS='|' read -r what library status output message; do
        "$run" "$library" </dev/null
        case $status in
        "") ;;
        fails) [ "$rc" -ne 0 ] || fail "$what: the probe ended with exit code 0" ;;
        *) expect_equal "$what: the exit code" "$rc" "$status" ;;
        esac
        expect_equal "$what: the output" "${out//$'\n'//}" "$output"
        [ -z "$message" ] || grep -qE -- "$message" <<<"$err" || fail "$what: the loader's message: '$err'"
    done
}
