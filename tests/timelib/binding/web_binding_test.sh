#!/usr/bin/env bash
# The library's module and a program's binding of it in the browser's
# run-time (here Node): its exports, and the program that does not start
# without the module or with an export missing, saying why in one line; and
# the module taken from its script, Quilvex.js, as a page opened from the disk
# takes it.
# usage: web_binding_test.sh PROBE_JS REAL_MODULE STUB_MODULE NODE [NODE_ARGUMENT...]
# PROBE_JS is the probe's loader script; its .wasm lies beside it.
set -u
probe=$1 real=$2 stub=$3
shift 3
node=("$@")
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../../../scripts/test-lib.sh"
. "$here/probe_cases.sh"
go_on_after_failures

exports=$("${node[@]}" -e '
    const module = new WebAssembly.Module(require("fs").readFileSync(process.argv[1]));
    console.log(WebAssembly.Module.exports(module).filter(e => e.kind === "function" && !e.name.startsWith("__"))
                .map(e => e.name).sort().join(" "));' "$real")
expect_equal "the exports" "$exports" "cgmtime clocaltime cmktime"

mkdir "$work/program" "$work/elsewhere"
cp "$probe" "${probe%.js}.wasm" "$work/program/"
name=Quilvex.wasm
script=$(cd "$(dirname "$real")" && pwd)/Quilvex.js
started="$work/program/$(basename "$probe")"

# run MODULE: the module placed beside the probe (nothing where empty, or
# only its script for "script"), the probe run from another folder. Whatever
# goes wrong, the loader says it in one line.
run() {
    rm -f "$work/program/$name"
    if [ "$1" = script ]; then
        out=$(cd "$work/elsewhere" && "${node[@]}" -e '
            require("vm").runInThisContext(require("fs").readFileSync(process.argv[1], "utf8"));
            require(process.argv[2]);' "$script" "$started" 2>"$work/err"); rc=$?
    else
        [ -n "$1" ] && cp "$1" "$work/program/$name"
        out=$(cd "$work/elsewhere" && "${node[@]}" "$started" 2>"$work/err"); rc=$?
    fi
    err=$(cat "$work/err")
    [ "$(wc -l <"$work/err")" -le 1 ] || fail "more than one line of messages: '$err'"
}

probe_cases run <<CASES
with the library|$real|0|probe started/probe called the library|
without the library||fails||^The time library $name cannot be loaded: .*$name
with cgmtime missing|$stub|fails||^The time library $name does not export cgmtime\$
with Quilvex.js and no module file|script|0|probe started/probe called the library|
CASES

# The bytes Quilvex.js sets are the module's.
cmp -s <("${node[@]}" -e '
    require("vm").runInThisContext(require("fs").readFileSync(process.argv[1], "utf8"));
    process.stdout.write(Buffer.from(globalThis.quilvexWasm));' "$script") "$real" ||
    fail "Quilvex.js does not hold the bytes of $name"

end_of_checks "web binding: all checks passed"
