#!/bin/bash
# Frames per second in every room of a scene at 1280x720 under Xvfb (Mesa's llvmpipe): a copy
# of the content whose first day starts at once with the player placed in the room, the
# flashlight lit, drawing as fast as it goes.
#   bench/room_fps.sh CLOWNHOUSE [SCENE] [FRAMES] [QUALITY]   (LP_NUM_THREADS=2 for a 2-core machine)
# SCENE is Playground or Gameplay (the house: a spot in every room of every floor, the basement
# with the generator running). Prints one line a room: "ROOM FPS CPU_MS WHOLE", FPS being the
# steady rate (the frames after the 60th: past the room's loading and the dynamic resolution's
# first steps), CPU_MS the user and system time of a frame (the run's less that of a 20-frame
# run, over the frames between), which holds better than the rate on a busy machine, and WHOLE
# the rate over the whole run from its first frame. SHOTS=DIR also keeps a screenshot a room.
set -u
game=$1 scene=${2:-Playground} frames=${3:-300} quality=${4:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$(dirname "$0")/../content
cp -r "$src" "$work/content"
printf '[general]\ndrivers=null\n' > "$work/alsoft.conf"
yaml="$work/content/scenes/$scene.yaml"
[ -L "$yaml" ] && cp --remove-destination "$(readlink -f "$yaml")" "$yaml"
sed -i 's/GameStartSequenceDuration: 1.5/GameStartSequenceDuration: 0.05/; s/GameStartSequenceDuration: 30/GameStartSequenceDuration: 0.05/;
        s/UseLevelData: true/UseLevelData: false/; s/NVX_UIFade: {speed: 0.7}/NVX_UIFade: {speed: 50}/' "$yaml"
sed -i 's/^\( *\)hasFlashlight: true$/\1hasFlashlight: true\n\1lightOn: true/' "$work/content/templates/PlaygroundPlayer.yaml"
# name x z yaw [eye height]: the player's spawn, looking along the yaw (0: +z, 90: +x)
case $scene in
Playground) rooms=("hall 0 -0.9 0" "living -4 1.5 -90" "kitchen 4 1.5 90" "corridor_east 0.5 6.5 90"
                   "corridor_west -0.5 6.5 -90" "bedroom -2 9.5 -120" "nursery 5 9 20") ;;
Gameplay) rooms=("hall 0 -0.9 0 1" "living -4.2 2.6 -140 1" "kitchen 4 1.5 90 1" "corridor 0.5 6.5 90 1"
                 "bedroom -2 9.5 -120 1" "nursery 5 9 20 1" "stairwell 12.6 -1.2 25 1"
                 "upper_corridor 8 6.5 -90 4.2" "master_bedroom -6.5 4 180 4.2" "bathroom 0 4 180 4.2"
                 "study 5.2 3.6 150 4.2" "library -1.5 9.5 -110 4.2" "playroom 1.5 9.3 55 4.2" "landing 12.2 4.5 20 4.2"
                 "basement_hall 16.6 6.2 -50 -2.2" "generator_room 14 3.5 180 -2.2" "security_room 4.5 6.5 35 -2.2"
                 "store_room 6.5 3.5 180 -2.2" "attic 16.5 6.5 -55 7.4" "loft 15 3.5 -100 7.4") ;;
*) rooms=("start") ;;
esac
[ "$scene" = Gameplay ] && sed -i 's/isPowered: false/isPowered: true/' "$yaml"
run() {   # scene frames [extra arguments] -> the program's output and "cpu SECONDS"
    local s=$1 n=$2
    shift 2
    ALSOFT_CONF="$work/alsoft.conf" /usr/bin/time -f "cpu %U %S" xvfb-run -a -s "-screen 0 1280x720x24" "$game" \
        --data-dir "$work/data" --content "$work/content" --scene "$s" --frames "$n" --quality "$quality" "$@" 2>&1 |
        grep -E "frames per second|^cpu "
}
cpu() { awk '/^cpu /{print $2 + $3}'; }
for room in "${rooms[@]}"; do
    set -- $room
    if [ $# -ge 4 ]; then
        sed "s/^    position: \[0, 1, -0.9\]$/    position: [$2, ${5:-1}, $3]\n    rotation: [0, $4, 0]/" "$yaml" > "$work/content/scenes/Room_$1.yaml"
    else
        cp "$yaml" "$work/content/scenes/Room_$1.yaml"
    fi
    out=$(run "Room_$1" "$frames")
    short=$(run "Room_$1" 20 | cpu)
    fps=$(echo "$out" | sed -n 's/.*: \([0-9.]*\) frames per second, steady$/\1/p')
    whole=$(echo "$out" | sed -n 's/.*: \([0-9.]*\) frames per second at .*/\1/p')
    ms=$(awk -v a="$(echo "$out" | cpu)" -v b="$short" -v n="$frames" 'BEGIN { printf "%.0f", (a - b) * 1000 / (n - 20) }')
    echo "$1 ${fps:-?} $ms $whole"
    if [ -n "${SHOTS:-}" ]; then
        mkdir -p "$SHOTS"
        run "Room_$1" 90 --screenshot "$SHOTS/$1.png" > /dev/null
    fi
done
