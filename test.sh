#!/usr/bin/env bash
# Sets up, builds the sanitizer preset and runs every test; the exit code is the tests' outcome.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan "$@"
