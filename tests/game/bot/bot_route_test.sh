#!/bin/sh
# One bot route, headless at the scenarios' fixed step from an empty data folder: it passes when
# the game exits with 0 (the route's own end screen; no sanitizer report) and its last line
# names the end it must reach.
# usage: bot_route_test.sh CLOWNHOUSE ROUTE DATADIR PATTERN
set -u
bin=$1
route=$2
dir=$3
pattern=$4
. "$(dirname "$0")/bot_common.sh"
bot_run "$route" 1 "" "$dir"
cat "$dir/out"
[ "$bot_rc" -eq 0 ] || { echo "FAIL: exit $bot_rc"; tail -n 20 "$dir/err"; exit 1; }
echo "$bot_last" | grep -Eq "$pattern" || { echo "FAIL: the run did not end as $pattern"; exit 1; }
