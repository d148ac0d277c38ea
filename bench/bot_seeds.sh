#!/usr/bin/env sh
# The bot's routes over many seeds in the house (Release build, headless, the tests' fixed step):
# per route the day each seed finished on, how many finished on day 1, and with -v how every
# death came about (where the bot was, what it did, what it knew of the clown).
#
#   cmake --preset release && cmake --build --preset release
#   bench/bot_seeds.sh [-v] [FIRST LAST [ROUTE...]]     (default: seeds 1 to 50, every route)
set -eu
verbose=0
if [ "${1:-}" = "-v" ]; then verbose=1; shift; fi
first=${1:-1}
last=${2:-50}
[ $# -ge 2 ] && shift 2 || set --
routes=${*:-door roof roof-captive deaths door-inhaler}
bin=${BIN:-$(dirname "$0")/../build/release/clownhouse}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for route in $routes; do
    ok=0 day1=0 runs=0 days=""
    seed=$first
    while [ "$seed" -le "$last" ]; do
        rm -rf "$data/d"
        set +e
        "$bin" --headless --fixed-dt 0.015625 --seed "$seed" --data-dir "$data/d" --bot "$route" >"$data/out" 2>&1
        code=$?
        set -e
        line=$(tail -n 1 "$data/out")
        day=$(echo "$line" | sed -n 's/.* on day \([0-9]*\).*/\1/p')
        runs=$((runs + 1))
        if [ "$code" -eq 0 ]; then
            ok=$((ok + 1))
            [ "$day" = 1 ] && day1=$((day1 + 1))
            days="$days $seed:$day"
        else
            days="$days $seed:FAIL(${day:-?})"
        fi
        if [ "$verbose" -eq 1 ]; then
            echo "$route seed $seed: $line"
            grep "Bot: the clown strikes" "$data/d/clownhouse.log" | sed 's/^.*Bot: /    /' || true
        fi
        seed=$((seed + 1))
    done
    echo "$route: $ok of $runs finished as the route must, $day1 on day 1; seed:day$days"
done
