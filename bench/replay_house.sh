#!/bin/sh
# Five minutes of the house (the "Gameplay" scene, 19,200 frames at 1/64 s) played from a console
# script as a player plays it, recorded with --record and replayed with --replay: the wall time
# of each, the recording's size, and whether every second's hash came back alike. Then six
# minutes of the bot playing the house (24 days of its soak: deaths, the roof, the front
# door, each level restarted from its end screen), recorded and replayed the same way, and that
# recording with one input changed in its third minute, which must be found in that second.
# Too long for the test suite, so it is a bench script (figures in docs/performance.md).
# usage: bench/replay_house.sh [CLOWNHOUSE] [WORKDIR]   (default: build/release/clownhouse, /tmp/replay-house)
set -u
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/release/clownhouse}
out=${2:-/tmp/replay-house}
rm -rf "$out"
mkdir -p "$out"
script="$out/house.cmd"
{
    echo "load Gameplay"
    echo "run 2"
    i=0
    # 62 blocks of about 4.9 s: 303 s of play.
    while [ $i -lt 62 ]; do
        cat "$here/replay/house_block.cmd"
        i=$((i + 1))
    done
} >"$script"

now() { date +%s.%N; }
# Records a run (the game's arguments after NAME) as NAME.rec, replays it and compares every
# second's hash. CHECK is a command that says whether the recorded run itself went as it must,
# EXTRA (or "") one that prints what else to say of it. Prints LABEL with the frames, the seconds
# of play, EXTRA's words, the wall times and the size; exits
# when the run fails or the replay differs.
record_and_replay() {
    name=$1 label=$2 extra=$3 check=$4
    shift 4
    t0=$(now)
    "$bin" --headless --fixed-dt 0.015625 --seed 1 --data-dir "$out/$name-data" "$@" --record "$out/$name.rec" \
        >"$out/$name.out" 2>"$out/$name.err"
    rc=$?
    t1=$(now)
    $check "$rc" || { echo "the recorded run failed"; tail -n 5 "$out/$name.err" "$out/$name.out"; exit 1; }
    "$bin" --replay "$out/$name.rec" --data-dir "$out/$name-replay-data" >"$out/$name-replay.out" 2>"$out/$name-replay.err"
    rc=$?
    t2=$(now)
    grep -E '^(second|end) ' "$out/$name.out" >"$out/$name.hashes"
    grep -E '^(second|end) ' "$out/$name-replay.out" >"$out/$name-replay.hashes"
    frames=$(grep -c '^f ' "$out/$name.rec")
    seconds=$(grep -c '^second ' "$out/$name.hashes")
    size=$(wc -c <"$out/$name.rec")
    [ -n "$extra" ] && extra=$($extra)
    awk -v a="$t0" -v b="$t1" -v c="$t2" -v f="$frames" -v s="$seconds" -v z="$size" -v l="$extra" -v n="$label" 'BEGIN {
        printf "%s%d frames, %d seconds of play%s; recorded in %.1f s, replayed in %.1f s; recording %.0f kB (%.0f bytes a frame)\n",
               n, f, s, (l == "" ? "" : ", " l), b - a, c - b, z / 1024, z / f }'
    if [ $rc -eq 0 ] && cmp -s "$out/$name.hashes" "$out/$name-replay.hashes"; then
        echo "every second's hash as recorded"
    else
        echo "the replay differs (exit $rc):"
        grep diverged "$out/$name-replay.err"
        exit 1
    fi
}
script_ran() { [ "$1" -eq 0 ]; }
# The bot reports a soak this short as not passed; what counts here is that no level got stuck.
bot_ran() { grep -q "; 0 levels stuck" "$out/bot.out"; }
bot_levels() { grep -o '[0-9]* levels ([^)]*)' "$out/bot.out"; }

record_and_replay house "" "" script_ran --script "$script"

# The bot: 24 days of the soak.
record_and_replay bot "the bot: " bot_levels bot_ran --bot soak:24

# One input changed: the first move or look axis of at least a tenth from frame 9,000 (second 141) on, halved.
expect=$(python3 "$(dirname "$0")/../scripts/recording_change_input.py" "$out/bot.rec" "$out/bot-changed.rec" 9000 0.1) || { echo "no axis value to change"; exit 1; }
"$bin" --replay "$out/bot-changed.rec" --data-dir "$out/bot-changed-data" >"$out/bot-changed.out" 2>"$out/bot-changed.err"
rc=$?
said=$(grep -o 'replay diverged at second [0-9]*' "$out/bot-changed.err")
echo "one input changed in second $expect: exit $rc, $said"
[ $rc -eq 4 ] && [ "$said" = "replay diverged at second $expect" ] || exit 1
