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
t0=$(now)
"$bin" --headless --fixed-dt 0.015625 --seed 1 --data-dir "$out/record-data" --script "$script" \
    --record "$out/house.rec" >"$out/record.out" 2>"$out/record.err" || { echo "the recorded run failed"; tail "$out/record.err"; exit 1; }
t1=$(now)
"$bin" --replay "$out/house.rec" --data-dir "$out/replay-data" >"$out/replay.out" 2>"$out/replay.err"
rc=$?
t2=$(now)
grep -E '^(second|end) ' "$out/record.out" >"$out/record.hashes"
grep -E '^(second|end) ' "$out/replay.out" >"$out/replay.hashes"
frames=$(grep -c '^f ' "$out/house.rec")
seconds=$(grep -c '^second ' "$out/record.hashes")
size=$(wc -c <"$out/house.rec")
awk -v a="$t0" -v b="$t1" -v c="$t2" -v f="$frames" -v s="$seconds" -v z="$size" 'BEGIN {
    printf "%d frames, %d seconds of play; recorded in %.1f s, replayed in %.1f s; recording %.0f kB (%.0f bytes a frame)\n",
           f, s, b - a, c - b, z / 1024, z / f }'
if [ $rc -eq 0 ] && cmp -s "$out/record.hashes" "$out/replay.hashes"; then
    echo "every second's hash as recorded"
else
    echo "the replay differs (exit $rc):"
    grep diverged "$out/replay.err"
    exit 1
fi

# The bot: 24 days of the soak (it reports a soak that short as not passed; what counts here is
# that no level got stuck).
t0=$(now)
"$bin" --headless --fixed-dt 0.015625 --seed 1 --data-dir "$out/bot-data" --bot soak:24 --record "$out/bot.rec" \
    >"$out/bot.out" 2>"$out/bot.err"
t1=$(now)
grep -q "; 0 levels stuck" "$out/bot.out" || { echo "the bot's run failed"; tail -n 2 "$out/bot.out"; exit 1; }
"$bin" --replay "$out/bot.rec" --data-dir "$out/bot-replay-data" >"$out/bot-replay.out" 2>"$out/bot-replay.err"
rc=$?
t2=$(now)
grep -E '^(second|end) ' "$out/bot.out" >"$out/bot.hashes"
grep -E '^(second|end) ' "$out/bot-replay.out" >"$out/bot-replay.hashes"
frames=$(grep -c '^f ' "$out/bot.rec")
seconds=$(grep -c '^second ' "$out/bot.hashes")
size=$(wc -c <"$out/bot.rec")
levels=$(grep -o '[0-9]* levels ([^)]*)' "$out/bot.out")
awk -v a="$t0" -v b="$t1" -v c="$t2" -v f="$frames" -v s="$seconds" -v z="$size" -v l="$levels" 'BEGIN {
    printf "the bot: %d frames, %d seconds of play, %s; recorded in %.1f s, replayed in %.1f s; recording %.0f kB (%.0f bytes a frame)\n",
           f, s, l, b - a, c - b, z / 1024, z / f }'
if [ $rc -eq 0 ] && cmp -s "$out/bot.hashes" "$out/bot-replay.hashes"; then
    echo "every second's hash as recorded"
else
    echo "the bot's replay differs (exit $rc):"
    grep diverged "$out/bot-replay.err"
    exit 1
fi
# One input changed: the first move or look axis of at least a tenth from frame 9,000 (second 141) on, halved.
expect=$(python3 "$(dirname "$0")/../scripts/recording_change_input.py" "$out/bot.rec" "$out/bot-changed.rec" 9000 0.1) || { echo "no axis value to change"; exit 1; }
"$bin" --replay "$out/bot-changed.rec" --data-dir "$out/bot-changed-data" >"$out/bot-changed.out" 2>"$out/bot-changed.err"
rc=$?
said=$(grep -o 'replay diverged at second [0-9]*' "$out/bot-changed.err")
echo "one input changed in second $expect: exit $rc, $said"
[ $rc -eq 4 ] && [ "$said" = "replay diverged at second $expect" ] || exit 1
