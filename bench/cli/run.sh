#!/usr/bin/env bash
# convert-test's speed and memory beside the usual tools, side by side in one
# run (hyperfine), on the same lines:
#  - batch localtime and gmtime of a million random time values (over the
#    whole 32-bit range, America/New_York) against GNU date -f doing the same
#    conversions and against a bare C loop of localtime_r (gmtime_r) and printf;
#  - batch mktime of a million calendar times against the same loop with mktime;
#  - one conversion from the command line against date -u -d @0;
#  - peak memory (GNU time's maximum resident set) for 10^5 and 10^6 lines.
# Goals: at least twice date -f's lines a second and within 1.3 times the
# bare loop's time; one conversion within 1.2 times date's wall time; the
# same peak memory whatever the number of lines.
# Usage: bench/cli/run.sh [RUNS] (default 10)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
runs=${1:-10}
command -v hyperfine >/dev/null || { echo "hyperfine is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }

cmake --preset bench >/dev/null
cmake --build build/bench --parallel "$(nproc)" --target convert-test bench_cli_bare_loop >/dev/null
program=$root/build/bench/cli/convert-test
bare=$root/build/bench/bench/cli/bare_loop

. "$root/scripts/test-lib.sh"
export TZ=America/New_York LC_ALL=C

# The same million values for every tool, from a fixed seed.
python3 - "$work" <<'PY'
import random, sys, time
work = sys.argv[1]
r = random.Random(23)
values = [r.randint(-2**31, 2**31 - 1) for _ in range(10**6)]
with open(f"{work}/localtime", "w") as f: f.writelines(f"localtime {t}\n" for t in values)
with open(f"{work}/gmtime", "w") as f: f.writelines(f"gmtime {t}\n" for t in values)
with open(f"{work}/at", "w") as f: f.writelines(f"@{t}\n" for t in values)
with open(f"{work}/mktime", "w") as f:
    for t in values:
        tm = time.localtime(t)  # the local calendar time of a value in range
        f.write(f"mktime {tm.tm_mon} {tm.tm_mday} {tm.tm_year} {tm.tm_hour} {tm.tm_min} {tm.tm_sec} {r.choice((-1, 0, 1))}\n")
with open(f"{work}/localtime-100k", "w") as f: f.writelines(f"localtime {t}\n" for t in values[:10**5])
PY
# -2147483648 is written $80000000 in a field; the bare loop reads it as it is.
sed -i 's/ -2147483648$/ $80000000/' "$work/localtime" "$work/gmtime" "$work/localtime-100k"
fields='+%s %m %d %Y %w %j %H %M %S'

bench() {  # NAME RUNS COMMAND...: hyperfine's figures of each command, into $work/NAME.json
    local name=$1 count=$2
    shift 2
    # -i: a calendar time at the range's ends may fail with a daylight saving flag that moves it past them.
    hyperfine -N -i --style basic --warmup 1 --runs "$count" --export-json "$work/$name.json" "$@" >&2
}
# The median of a command's runs: a shared machine's slow runs move the mean.
median() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['results'][int(sys.argv[2])]['median'])" "$@"; }

echo "== batch localtime, 10^6 lines, $TZ"
bench localtime "$runs" -n convert-test "$program --batch $work/localtime" -n "date -f" "date -f $work/at '$fields'" \
    -n "bare loop" "$bare $work/localtime"
echo "== batch gmtime, 10^6 lines"
bench gmtime "$runs" -n convert-test "$program --batch $work/gmtime" -n "date -u -f" "date -u -f $work/at '$fields'" \
    -n "bare loop" "$bare $work/gmtime"
echo "== batch mktime, 10^6 lines, $TZ"
bench mktime "$runs" -n convert-test "$program --batch $work/mktime" -n "bare loop" "$bare $work/mktime"
echo "== one conversion"
bench one $((runs * 30)) -n convert-test "$program --tz UTC0 gmtime 0" -n "date -u -d @0" "date -u -d @0"

printf '\nmedians of the runs\n%-22s %14s %14s %14s %12s %12s\n' "" "convert-test/s" "date -f/s" "bare loop/s" "x date -f" "/ bare loop"
for name in localtime gmtime; do
    ours=$(median "$work/$name.json" 0) date=$(median "$work/$name.json" 1) loop=$(median "$work/$name.json" 2)
    awk -v n="batch $name" -v o="$ours" -v d="$date" -v b="$loop" 'BEGIN {
        printf "%-22s %14.0f %14.0f %14.0f %11.2fx %11.2fx   goal >= 2x, <= 1.3x\n", n, 1e6/o, 1e6/d, 1e6/b, d/o, o/b }'
done
ours=$(median "$work/mktime.json" 0) loop=$(median "$work/mktime.json" 1)
awk -v o="$ours" -v b="$loop" 'BEGIN {
    printf "%-22s %14.0f %14s %14.0f %12s %11.2fx   goal <= 1.3x\n", "batch mktime", 1e6/o, "-", 1e6/b, "-", o/b }'
ours=$(median "$work/one.json" 0) date=$(median "$work/one.json" 1)
awk -v o="$ours" -v d="$date" 'BEGIN {
    printf "%-22s %11.3f ms %11.3f ms %14s %11.2fx   goal <= 1.2x\n", "one conversion", o*1e3, d*1e3, "", o/d }'

echo
for file in localtime-100k localtime; do
    /usr/bin/time -f "%M" -o "$work/rss" "$program" --batch "$work/$file" >/dev/null
    printf 'peak memory, %-16s %8s KiB\n' "$(wc -l <"$work/$file") lines:" "$(cat "$work/rss")"
done
