#!/bin/sh
# One bot route, headless at the scenarios' fixed step from an empty data folder: it passes when
# the game exits with 0 (the route's own end screen; no sanitizer report) and its last line
# names the end it must reach.
# usage: bot_route_test.sh CLOWNHOUSE ROUTE DATADIR PATTERN
set -u
bin=$1
route=$2
data=$3
pattern=$4
rm -rf "$data"
mkdir -p "$data"
"$bin" --headless --fixed-dt 0.015625 --seed 1 --data-dir "$data/data" --bot "$route" >"$data/out"
rc=$?
cat "$data/out"
[ "$rc" -eq 0 ] || { echo "FAIL: exit $rc"; exit 1; }
last=$(tail -n 1 "$data/out")
echo "$last" | grep -Eq "$pattern" || { echo "FAIL: the run did not end as $pattern"; exit 1; }
