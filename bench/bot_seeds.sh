#!/usr/bin/env sh
# The bot's routes over many seeds and levels in the house (Release build, headless, the tests'
# fixed step): per route and level the day each seed finished on, how many finished on day 1,
# and with -v how every death came about (where the bot was, what it did, what it knew of the
# clown). A level is chosen as the level selection stores it (tests/game/bot/bot_common.sh), so
# its start and its clown's health are the game's own; a run that played another level fails.
#
#   cmake --preset release && cmake --build --preset release
#   bench/bot_seeds.sh [-v] [-l "LEVEL..."] [-j JOBS] [FIRST LAST [ROUTE...]]
#       default: seeds 1 to 50, level 1, every route, 4 runs at a time (under taskset -c 0-7
#       where there is one: the other cores are kept for frame-rate measurements)
set -eu
verbose=0 levels=1 jobs=4
while [ $# -gt 0 ]; do
    case "$1" in
        -v) verbose=1; shift ;;
        -l) levels=$2; shift 2 ;;
        -j) jobs=$2; shift 2 ;;
        *) break ;;
    esac
done
first=${1:-1}
last=${2:-50}
[ $# -ge 2 ] && shift 2 || set --
routes=${*:-door roof roof-captive deaths door-inhaler}
bin=${BIN:-$(dirname "$0")/../build/release/clownhouse}
pin=""
command -v taskset >/dev/null 2>&1 && pin="taskset -c 0-7"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../tests/game/bot/bot_common.sh"

# One run: ROUTE LEVEL SEED; leaves its exit code, last line and deaths beside its folder.
run_one() {
    d="$work/$1-$2-$3"
    set +e
    bot_run "$1" "$3" "$2" "$d/run"
    set -e
    echo "$bot_rc" >"$d.rc"
    echo "$bot_last" >"$d.last"
    bot_deaths "$d/run" >"$d.deaths"
}

list="$work/runs"
: >"$list"
for route in $routes; do
    for level in $levels; do
        seed=$first
        while [ "$seed" -le "$last" ]; do
            echo "$route $level $seed" >>"$list"
            seed=$((seed + 1))
        done
    done
done
# The runs, JOBS at a time.
running=0
while read -r route level seed; do
    run_one "$route" "$level" "$seed" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done <"$list"
wait

for route in $routes; do
    for level in $levels; do
        ok=0 day1=0 runs=0 days=""
        seed=$first
        while [ "$seed" -le "$last" ]; do
            d="$work/$route-$level-$seed"
            code=$(cat "$d.rc")
            line=$(cat "$d.last")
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
                echo "$route level $level seed $seed: $line"
                cat "$d.deaths"
            fi
            seed=$((seed + 1))
        done
        echo "$route, level $level: $ok of $runs finished as the route must, $day1 on day 1; seed:day$days"
    done
done
