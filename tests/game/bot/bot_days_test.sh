#!/bin/sh
# One bot route over a table of seeds and levels (a level picked as the level selection stores
# it), headless at the scenarios' fixed step: every run must end as the route must, and at least
# MIN of them on day 1 (the bot keeps out of the clown's reach: a death is the fault).
# usage: bot_days_test.sh CLOWNHOUSE ROUTE WORKDIR MIN SEED:LEVEL...
set -u
bin=$1
route=$2
out=$3
min=$4
shift 4
rm -rf "$out"
mkdir -p "$out"
first=0 runs=0 bad=""
for run in "$@"; do
    seed=${run%%:*}
    level=${run##*:}
    data="$out/$seed-$level"
    mkdir -p "$data"
    printf '<?xml version="1.0"?>\n<prefs>\n  <int key="SelectedLevel" value="%s" />\n</prefs>\n' $((level - 1)) >"$data/prefs.xml"
    "$bin" --headless --fixed-dt 0.015625 --seed "$seed" --data-dir "$data" --bot "$route" >"$data/out" 2>"$data/err"
    rc=$?
    last=$(tail -n 1 "$data/out")
    echo "seed $seed, level $level: $last"
    grep "Bot: the clown strikes" "$data/clownhouse.log" | sed 's/^.*Bot: /    /'
    runs=$((runs + 1))
    if [ "$rc" -ne 0 ] || ! echo "$last" | grep -q "(as expected"; then
        bad="$bad $seed:$level"
        tail -n 20 "$data/err"
        continue
    fi
    echo "$last" | grep -q " on day 1 " && first=$((first + 1))
done
echo "$first of $runs on day 1"
[ -z "$bad" ] || { echo "FAIL: not as the route must end:$bad"; exit 1; }
[ "$first" -ge "$min" ] || { echo "FAIL: only $first of $runs on day 1, at least $min must be"; exit 1; }
