#!/usr/bin/env bash
# The library's module and a program's binding of it in the browser's
# run-time (here Node): its exports, and the program that does not start
# without the module or with an export missing, saying why in one line.
# usage: web_binding_test.sh PROBE_JS REAL_MODULE STUB_MODULE NODE [NODE_ARGUMENT...]
# PROBE_JS is the probe's loader script; its .wasm lies beside it.
set -u
probe=$1 real=$2 stub=$3
shift 3
node=("$@")
. "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/test-lib.sh"
go_on_after_failures

exports=$("${node[@]}" -e '
    const module = new WebAssembly.Module(require("fs").readFileSync(process.argv[1]));
    console.log(WebAssembly.Module.exports(module).filter(e => e.kind === "function" && !e.name.startsWith("__"))
                .map(e => e.name).sort().join(" "));' "$real")
[ "$exports" = "cgmtime clocaltime cmktime" ] || fail "exports are '$exports', not 'cgmtime clocaltime cmktime'"

mkdir "$work/program" "$work/elsewhere"
cp "$probe" "${probe%.js}.wasm" "$work/program/"
name=Quilvex.wasm

run() {  # module to place beside the probe, or nothing; run from another folder
    rm -f "$work/program/$name"
    [ -n "$1" ] && cp "$1" "$work/program/$name"
    out=$(cd "$work/elsewhere" && "${node[@]}" "$work/program/$(basename "$probe")" 2>"$work/err"); rc=$?
    err=$(cat "$work/err")
}

run "$real"
[ $rc -eq 0 ] && [ "$out" = $'probe started\nprobe called the library' ] ||
    fail "with the library: rc=$rc out='$out' err='$err'"

run ""
[ $rc -ne 0 ] || fail "without the library the probe started"
[ -z "$out" ] || fail "without the library the probe printed '$out'"
[ "$(wc -l <<<"$err")" -eq 1 ] && grep -q "^The time library $name cannot be loaded: .*$name" <<<"$err" ||
    fail "message without the library: '$err'"

run "$stub"
[ $rc -ne 0 ] || fail "with cgmtime missing the probe started"
[ -z "$out" ] || fail "with cgmtime missing the probe printed '$out'"
[ "$err" = "The time library $name does not export cgmtime" ] || fail "message with cgmtime missing: '$err'"

# A page opened from the disk gets the module from Quilvex.js instead: the
# bytes it sets are the module's, and the probe takes them with no file beside it.
script=$(cd "$(dirname "$real")" && pwd)/Quilvex.js
rm -f "$work/program/$name"
out=$(cd "$work/elsewhere" && "${node[@]}" -e '
    const vm = require("vm");
    vm.runInThisContext(require("fs").readFileSync(process.argv[1], "utf8"));
    require(process.argv[2]);' "$script" "$work/program/$(basename "$probe")" 2>"$work/err"); rc=$?
[ $rc -eq 0 ] && [ "$out" = $'probe started\nprobe called the library' ] ||
    fail "with Quilvex.js and no module file: rc=$rc out='$out' err='$(cat "$work/err")'"
cmp -s <("${node[@]}" -e '
    require("vm").runInThisContext(require("fs").readFileSync(process.argv[1], "utf8"));
    process.stdout.write(Buffer.from(globalThis.quilvexWasm));' "$script") "$real" ||
    fail "Quilvex.js does not hold the bytes of $name"

end_of_checks "web binding: all checks passed"
