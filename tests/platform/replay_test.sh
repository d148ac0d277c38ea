#!/bin/sh
# Records a minute of the Playground from a script and replays it: every second's hash as
# recorded; one changed input found in the second it changed; a cut recording refused.
# usage: replay_test.sh CLOWNHOUSE SCRIPT WORKDIR
set -u
bin=$1
script=$2
out=$3
root=$(dirname "$0")/../..
. "$root/tests/platform/replay_common.sh"

"$bin" --headless --fixed-dt 0.015625 --seed 1 --data-dir "$out/record-data" --script "$script" \
    --record "$out/run.rec" >"$out/record.out" 2>"$out/record.err" || fail "the recorded run failed ($?)"
grep -E '^(second|end) ' "$out/record.out" >"$out/record.hashes"
seconds=$(grep -c '^second ' "$out/record.hashes")
[ "$seconds" -ge 60 ] || fail "only $seconds seconds recorded"

# Another data folder: the preferences come from the recording.
"$bin" --replay "$out/run.rec" --data-dir "$out/replay-data" >"$out/replay.out" 2>"$out/replay.err" ||
    fail "the replay failed ($?)"
grep -E '^(second|end) ' "$out/replay.out" >"$out/replay.hashes"
cmp -s "$out/record.hashes" "$out/replay.hashes" || fail "the replay's hashes differ: $(diff "$out/record.hashes" "$out/replay.hashes" | head -n 4)"
[ ! -e "$out/replay-data/prefs.xml" ] || fail "the replay wrote preferences"

# One input changed: the first axis value from the 1900th frame on (second 30) is halved.
changed_replay_diverges "$out/run.rec" 1900

# Cut in the middle of a frame line: refused, nothing played.
head -c 20000 "$out/run.rec" >"$out/cut.rec"
"$bin" --replay "$out/cut.rec" --data-dir "$out/cut-data" >"$out/cut.out" 2>"$out/cut.err"
rc=$?
[ "$rc" -eq 2 ] || fail "the cut recording exited $rc, not 2"
grep -q "cannot be replayed: .*cut.rec:.*truncated" "$out/cut.err" || fail "no clear error: $(cat "$out/cut.err")"
[ ! -s "$out/cut.out" ] || fail "the cut recording played"

# From the first scene, as the game starts: the title asks for the ads configuration on the web
# and stores the launch time; the replay answers from the recording, on the recorded calendar.
"$bin" --headless --fixed-dt 0.015625 --frames 900 --data-dir "$out/start-data" --record "$out/start.rec" \
    >"$out/start.out" 2>"$out/start.err" || fail "the recorded start failed ($?)"
grep -q '^web ' "$out/start.rec" || fail "no web result recorded from the start"
sleep 1
"$bin" --replay "$out/start.rec" --data-dir "$out/start-replay-data" >"$out/start-replay.out" 2>"$out/start-replay.err" ||
    fail "the start's replay failed ($?)"
[ "$(grep -E '^(second|end) ' "$out/start.out")" = "$(grep -E '^(second|end) ' "$out/start-replay.out")" ] ||
    fail "the start's replay has other hashes"

echo "$seconds seconds recorded and replayed alike; a change at second $expect found there"
