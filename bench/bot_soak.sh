#!/usr/bin/env sh
# The bot's soak: 1,000 days (deaths, escapes by the roof and by the door, each level restarted
# from its end screen through the loading scene) in one process of the Release build. It prints
# the resident memory after the first hundred days and at the end, and fails when the memory
# grew by more than 5 % after day 100 (or when a level got stuck).
#
#   cmake --preset release && cmake --build --preset release
#   bench/bot_soak.sh [DAYS] [BINARY]
set -eu
days=${1:-1000}
bin=${2:-$(dirname "$0")/../build/release/clownhouse}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
start=$(date +%s)
set +e
"$bin" --headless --fixed-dt 0.015625 --seed 1 --data-dir "$data" --bot "soak:$days"
code=$?
set -e
echo "wall time: $(( $(date +%s) - start )) s"
grep "Bot soak: day\|MB resident" "$data/clownhouse.log" | sed 's/^/  /' || true
exit $code
