#!/usr/bin/env bash
# convert-test's speed and memory beside the usual tools, side by side in one
# run (hyperfine), on the same lines:
#  - batch localtime and gmtime of a million random time values (over the
#    whole 32-bit range, America/New_York) against dateutils' dconv and GNU
#    date -f doing the same conversions (the same fields, no serial) and
#    against a bare C loop of localtime_r (gmtime_r) and printf;
#  - batch mktime of a million calendar times against the same loop with mktime;
#  - one conversion from the command line against date -u -d @0;
#  - peak memory (GNU time's maximum resident set) for 10^5 and 10^6 lines of
#    a file and 10^7 from a pipe.
# Goals: at least 1.2 times dconv's lines a second and twice date -f's, while
# writing the serial that neither writes; one conversion within 1.2 times
# date's wall time; the same peak memory whatever the number of lines. The
# bare loop's time is shown as the floor.
# Usage: bench/cli/run.sh [RUNS] (default 10); CONVERT_TEST_JOBS builds with
# that many jobs (default 4, the machine may be shared); CONVERT_TEST_BASELINE
# names another build of convert-test (an earlier commit's, say) to run beside
# this one on every row, with a last table of this build's figures against it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
runs=${1:-10}
command -v hyperfine >/dev/null || { echo "hyperfine is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }
dconv=$(command -v dateutils.dconv || command -v dconv) ||
    { echo "dateutils' dconv is not installed (scripts/install-deps.sh installs dateutils)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }

cmake --preset bench >/dev/null
cmake --build build/bench --parallel "${CONVERT_TEST_JOBS:-4}" --target convert-test bench_cli_bare_loop >/dev/null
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

baseline=${CONVERT_TEST_BASELINE:-}
[ -z "$baseline" ] || [ -x "$baseline" ] || { echo "CONVERT_TEST_BASELINE: $baseline is no program" >&2; exit 1; }
# The baseline's run of a row's convert-test arguments, into $also: the row's
# last command, so that the others keep their places.
also=()
with_baseline() { also=(); [ -z "$baseline" ] || also=(-n baseline "$baseline $*"); }

# hyperfine runs one command's runs after the other's, and the first command
# of a row runs slower (by up to a quarter, for one conversion, on a quiet machine);
# where the load or the processors' clock changes during a row, a later
# command gains or loses by it. So a row is run in rounds, every command a
# share of its runs in each, the commands' order turned by one each round,
# and the rounds' runs are taken together, in the row's own order.
rounds=5
bench() {  # NAME RUNS [-N] [-n LABEL COMMAND]...: hyperfine's figures of each command, into $work/NAME.json
    local name=$1 count=$2 round k flags=() labels=() commands=() turned
    shift 2
    while [ $# -gt 0 ]; do
        if [ "$1" = -n ]; then labels+=("$2") commands+=("$3"); shift 3; else flags+=("$1"); shift; fi
    done
    local each=$(((count + rounds - 1) / rounds)) n=${#labels[@]}
    for round in $(seq 0 $((rounds - 1))); do
        turned=()
        for k in $(seq 0 $((n - 1))); do
            turned+=(-n "${labels[(k + round) % n]}" "${commands[(k + round) % n]}")
        done
        # -i: a calendar time at the range's ends may fail with a daylight saving flag that moves it past them.
        hyperfine -i --style basic --warmup 1 --runs "$each" --export-json "$work/$name.round$round.json" \
            "${flags[@]}" "${turned[@]}" >&2
    done
    python3 - "$work/$name.json" "${labels[@]}" -- "$work/$name".round*.json <<'MERGE'
import json, statistics, sys
split = sys.argv.index("--")
labels, paths = sys.argv[2:split], sys.argv[split + 1:]
runs = {label: [] for label in labels}
for path in paths:
    for result in json.load(open(path))["results"]:
        runs[result["command"]].append(result)
merged = []
for label in labels:
    times = [t for r in runs[label] for t in r["times"]]
    weight = lambda key: sum(r[key] * len(r["times"]) for r in runs[label]) / len(times)
    merged.append({"command": label, "times": times, "median": statistics.median(times),
                   "mean": statistics.fmean(times), "user": weight("user"), "system": weight("system")})
json.dump({"results": merged}, open(sys.argv[1], "w"))
MERGE
}
# The median of a command's runs: a shared machine's slow runs move the mean.
median() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['results'][int(sys.argv[2])]['median'])" "$@"; }
# The processor time of a run (user and system, the mean): what a loaded
# machine's waiting for a processor does not move.
cpu() {
    python3 -c "import json,sys; r=json.load(open(sys.argv[1]))['results'][int(sys.argv[2])]; print(r['user']+r['system'])" "$@"
}

# dconv reads the values from standard input, "@T" as date does.
dconv_fields='%s %m %d %Y %w %j %H %M %S'
echo "== batch localtime, 10^6 lines, $TZ"
with_baseline --batch "$work/localtime"
bench localtime "$runs" -n convert-test "$program --batch $work/localtime" \
    -n dconv "$dconv -i '@%s' -f '$dconv_fields' --zone $TZ < $work/at" \
    -n "date -f" "date -f $work/at '$fields'" -n "bare loop" "$bare $work/localtime" "${also[@]}"
echo "== batch gmtime, 10^6 lines"
with_baseline --batch "$work/gmtime"
bench gmtime "$runs" -n convert-test "$program --batch $work/gmtime" \
    -n dconv "$dconv -i '@%s' -f '$dconv_fields' < $work/at" \
    -n "date -u -f" "date -u -f $work/at '$fields'" -n "bare loop" "$bare $work/gmtime" "${also[@]}"
echo "== batch mktime, 10^6 lines, $TZ"
with_baseline --batch "$work/mktime"
bench mktime "$runs" -n convert-test "$program --batch $work/mktime" -n "bare loop" "$bare $work/mktime" "${also[@]}"
echo "== one conversion"
with_baseline --tz UTC0 gmtime 0
bench one $((runs * 30)) -N -n convert-test "$program --tz UTC0 gmtime 0" -n "date -u -d @0" "date -u -d @0" "${also[@]}"

printf '\nmedians of the runs; load average (uptime): %s\n' "$(uptime | sed 's/.*load average: //')"
printf '%-16s %14s %12s %12s %12s %10s %10s %11s\n' "" "convert-test/s" "dconv/s" "date -f/s" "bare loop/s" \
    "x dconv" "x date -f" "/ bare loop"
for name in localtime gmtime; do
    ours=$(median "$work/$name.json" 0) dc=$(median "$work/$name.json" 1) date=$(median "$work/$name.json" 2)
    loop=$(median "$work/$name.json" 3)
    awk -v n="batch $name" -v o="$ours" -v c="$dc" -v d="$date" -v b="$loop" 'BEGIN {
        printf "%-16s %14.0f %12.0f %12.0f %12.0f %9.2fx %9.2fx %10.2fx   goal >= 1.2x, >= 2x\n",
               n, 1e6/o, 1e6/c, 1e6/d, 1e6/b, c/o, d/o, o/b }'
done
printf '%-16s %14s %12s %12s %12s %10s %10s\n' "processor time" "convert-test" "dconv" "date -f" "bare loop" "x dconv" \
    "x date -f"
for name in localtime gmtime; do
    ours=$(cpu "$work/$name.json" 0) dc=$(cpu "$work/$name.json" 1) date=$(cpu "$work/$name.json" 2)
    loop=$(cpu "$work/$name.json" 3)
    awk -v n="batch $name" -v o="$ours" -v c="$dc" -v d="$date" -v b="$loop" 'BEGIN {
        printf "%-16s %11.0f ms %9.0f ms %9.0f ms %9.0f ms %9.2fx %9.2fx\n", n, o*1e3, c*1e3, d*1e3, b*1e3, c/o, d/o }'
done
ours=$(cpu "$work/one.json" 0) date=$(cpu "$work/one.json" 1)
awk -v o="$ours" -v d="$date" 'BEGIN {
    printf "%-16s %11.2f ms %12s %9.2f ms %12s %10s %9.2fx\n", "one conversion", o*1e3, "-", d*1e3, "", "", o/d }'
ours=$(median "$work/mktime.json" 0) loop=$(median "$work/mktime.json" 1)
awk -v o="$ours" -v b="$loop" 'BEGIN {
    printf "%-16s %14.0f %12s %12s %12.0f %10s %10s %10.2fx\n", "batch mktime", 1e6/o, "-", "-", 1e6/b, "-", "-", o/b }'
ours=$(median "$work/one.json" 0) date=$(median "$work/one.json" 1)
awk -v o="$ours" -v d="$date" 'BEGIN {
    printf "%-16s %11.3f ms %12s %9.3f ms %12s %10s %9.2fx %11s   goal <= 1.2x\n", "one conversion", o*1e3, "-",
           d*1e3, "", "", o/d, "" }'

if [ -n "$baseline" ]; then
    printf '\nagainst the baseline (%s), medians and processor time\n' "$baseline"
    printf '%-16s %14s %12s %10s %14s %12s %10s\n' "" "convert-test" "baseline" "x faster" "cpu" "baseline cpu" "x faster"
    for row in localtime:4 gmtime:4 mktime:2 one:2; do
        name=${row%:*} index=${row#*:}
        ours=$(median "$work/$name.json" 0) base=$(median "$work/$name.json" "$index")
        ourcpu=$(cpu "$work/$name.json" 0) basecpu=$(cpu "$work/$name.json" "$index")
        awk -v n="$name" -v o="$ours" -v b="$base" -v oc="$ourcpu" -v bc="$basecpu" 'BEGIN {
            printf "%-16s %11.2f ms %9.2f ms %9.2fx %11.2f ms %9.2f ms %9.2fx\n", n, o*1e3, b*1e3, b/o, oc*1e3, bc*1e3, bc/oc }'
    done
fi

echo
for file in localtime-100k localtime; do
    /usr/bin/time -f "%M" -o "$work/rss" "$program" --batch "$work/$file" >/dev/null
    printf 'peak memory, %-24s %8s KiB\n' "$(wc -l <"$work/$file") lines:" "$(cat "$work/rss")"
done
# Ten million lines from a pipe, never held.
awk 'BEGIN { for (i = 0; i < 10000000; ++i) print "localtime 1625000000" }' | /usr/bin/time -f "%M" -o "$work/rss" "$program" - >/dev/null
printf 'peak memory, %-24s %8s KiB\n' "10000000 lines, a pipe:" "$(cat "$work/rss")"
