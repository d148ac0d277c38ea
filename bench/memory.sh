#!/bin/bash
# The most resident memory (maximum resident set, /usr/bin/time %M) of the windowed game at
# 1280x720 under Xvfb and Mesa's llvmpipe, per scene, and the floor below it: a window with the
# game's GL context that only clears (gl_floor), and the same with one shader program drawn.
#   bench/memory.sh BUILD_DIR [FRAMES] [RUNS]      e.g. bench/memory.sh build/release 60 3
#   QUALITY=0..5 passes --quality; SCENES="A B" picks the scenes (Playground Gameplay MainMenu)
# Prints one line a run: "NAME MB", then each scene's smallest, middle and largest figure, and
# the steps the game logs ("Resident memory ...") of its last run.
set -u
build=${1:?usage: bench/memory.sh BUILD_DIR [FRAMES] [RUNS]}
frames=${2:-60} runs=${3:-3}
scenes=${SCENES:-Playground Gameplay MainMenu}
game=$build/clownhouse floor=$build/bench/gl_floor
for f in "$game" "$floor"; do [ -x "$f" ] || { echo "no $f: build the release preset first" >&2; exit 2; }; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '[general]\ndrivers=null\n' > "$work/alsoft.conf"
export ALSOFT_CONF="$work/alsoft.conf"
x() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }
most() { x /usr/bin/time -f "MAXRSS %M" "$@" 2>&1 | sed -n 's/^MAXRSS \([0-9]*\)$/\1/p' | awk '{printf "%.0f\n", $1 / 1024}'; }

echo "floor, clear only $(most "$floor" --frames "$frames") MB"
echo "floor, one program $(most "$floor" --frames "$frames" --program) MB"
for scene in $scenes; do
    figures=()
    for ((r = 0; r < runs; ++r)); do
        rm -rf "$work/data"
        mb=$(most "$game" --data-dir "$work/data" --scene "$scene" --frames "$frames" ${QUALITY:+--quality $QUALITY})
        echo "$scene $mb MB"
        figures+=("$mb")
    done
    sorted=($(printf '%s\n' "${figures[@]}" | sort -n))
    echo "$scene: smallest ${sorted[0]}, middle ${sorted[$((runs / 2))]}, largest ${sorted[$((runs - 1))]} MB"
    grep "Resident memory" "$work/data/clownhouse.log" | sed 's/^.*Resident memory /    /'
done
