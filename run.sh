#!/usr/bin/env bash
# Sets up, builds the release preset and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target clownhouse
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the game headless."
  exec ./build/release/clownhouse --headless "$@"
fi
exec ./build/release/clownhouse "$@"
