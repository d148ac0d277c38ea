#!/bin/sh
# The bot's run to the front door of the house, recorded: its replay gives the same hash every
# second (the bot's input goes through the input layer as a player's does), and the same
# recording with one input changed is found to diverge in the second of the change.
# usage: bot_replay_test.sh CLOWNHOUSE WORKDIR
set -u
bin=$1
out=$2
root=$(dirname "$0")/../../..
. "$root/tests/platform/replay_common.sh"

"$bin" --headless --fixed-dt 0.015625 --seed 1 --data-dir "$out/rec" --bot door --record "$out/door.rec" \
    >"$out/record.out" 2>"$out/record.err" || fail "the bot's run failed ($?): $(tail -n 1 "$out/record.out")"
grep -q '^scene "Gameplay"$' "$out/door.rec" || fail "not a run of the house: $(grep '^scene' "$out/door.rec")"
"$bin" --data-dir "$out/play" --replay "$out/door.rec" >"$out/replay.out" 2>"$out/replay.err" ||
    fail "the replay failed ($?)"
grep -q "every second as recorded" "$out/replay.out" "$out/replay.err" || fail "no match reported"
seconds=$(grep -c '^second ' "$out/replay.out")

# One input changed: the first move or look axis held at least a tenth from the 1920th frame on
# (second 31, after the opening, while the bot walks the house) is halved.
changed_replay_diverges "$out/door.rec" 1920 0.1
echo "the bot's door run: $seconds seconds replayed every second as recorded; a change at second $expect found there"
