#!/bin/sh
# Five minutes of the house (the "Gameplay" scene, 19,200 frames at 1/64 s) played from a console
# script as a player plays it, recorded with --record and replayed with --replay: the wall time
# of each, the recording's size, and whether every second's hash came back alike. Too long for
# the test suite, so it is a bench script (figures in docs/performance.md).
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
