#!/bin/sh
# Runs a console script against a local ads configuration server: python3's http.server on
# 127.0.0.1 with a port the system picks, serving this folder's served/ tree.
# usage: run_with_server.sh GAME SCRIPT DATA_DIR
set -eu
game=$1 script=$2 data=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$data"
mkdir -p "$data"
log="$data/server.log"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$here/served" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT INT TERM
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/.*port \([0-9][0-9]*\).*/\1/p' "$log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "the local server did not start:" >&2
  cat "$log" >&2
  exit 1
fi
"$game" --headless --fixed-dt 0.015625 --seed 1 --data-dir "$data" --ads-server "http://127.0.0.1:$port/" --script "$script"
