#!/bin/sh
# One bot route over a table of seeds and levels (a level chosen as the level selection stores
# it), headless at the scenarios' fixed step: every run must end as the route must, on the level
# asked for, and at least MIN of them on day 1 (the bot keeps out of the clown's reach: a death
# is the fault).
# usage: bot_days_test.sh CLOWNHOUSE ROUTE WORKDIR MIN SEED:LEVEL...
set -u
bin=$1
route=$2
out=$3
min=$4
shift 4
. "$(dirname "$0")/bot_common.sh"
rm -rf "$out"
mkdir -p "$out"
first=0 runs=0 bad=""
for run in "$@"; do
    seed=${run%%:*}
    level=${run##*:}
    dir="$out/$seed-$level"
    bot_run "$route" "$seed" "$level" "$dir"
    echo "seed $seed, level $level: $bot_last"
    bot_deaths "$dir"
    runs=$((runs + 1))
    if [ "$bot_rc" -ne 0 ] || ! echo "$bot_last" | grep -q "(as expected"; then
        bad="$bad $seed:$level"
        tail -n 20 "$dir/err" 2>/dev/null
        continue
    fi
    echo "$bot_last" | grep -q " on day 1 " && first=$((first + 1))
done
echo "$first of $runs on day 1"
[ -z "$bad" ] || { echo "FAIL: not as the route must end:$bad"; exit 1; }
[ "$first" -ge "$min" ] || { echo "FAIL: only $first of $runs on day 1, at least $min must be"; exit 1; }
