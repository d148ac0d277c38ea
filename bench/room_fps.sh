#!/bin/bash
# Frames per second in every room of a scene at 1280x720 under Xvfb (Mesa's llvmpipe): a copy
# of the content whose first day starts at once with the player placed in the room, the
# flashlight lit, drawing as fast as it goes.
#   bench/room_fps.sh CLOWNHOUSE [SCENE] [FRAMES] [QUALITY]   (LP_NUM_THREADS=2 for a 2-core machine)
# Prints one line a room: "ROOM FPS".
set -u
game=$1 scene=${2:-Playground} frames=${3:-300} quality=${4:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$(dirname "$0")/../content
cp -r "$src" "$work/content"
printf '[general]\ndrivers=null\n' > "$work/alsoft.conf"
yaml="$work/content/scenes/$scene.yaml"
[ -L "$yaml" ] && cp --remove-destination "$(readlink -f "$yaml")" "$yaml"
sed -i 's/GameStartSequenceDuration: 1.5/GameStartSequenceDuration: 0.05/; s/UseLevelData: true/UseLevelData: false/; s/NVX_UIFade: {speed: 0.7}/NVX_UIFade: {speed: 50}/' "$yaml"
sed -i 's/^\( *\)hasFlashlight: true$/\1hasFlashlight: true\n\1lightOn: true/' "$work/content/templates/PlaygroundPlayer.yaml"
case $scene in
Playground) rooms=("hall 0 -0.9 0" "living -4 1.5 -90" "kitchen 4 1.5 90" "corridor_east 0.5 6.5 90"
                   "corridor_west -0.5 6.5 -90" "bedroom -2 9.5 -120" "nursery 5 9 20") ;;
*) rooms=("start") ;;
esac
for room in "${rooms[@]}"; do
    set -- $room
    if [ $# -eq 4 ]; then
        sed "s/^    position: \[0, 1, -0.9\]$/    position: [$2, 1, $3]\n    rotation: [0, $4, 0]/" "$yaml" > "$work/content/scenes/Room_$1.yaml"
    else
        cp "$yaml" "$work/content/scenes/Room_$1.yaml"
    fi
    out=$(ALSOFT_CONF="$work/alsoft.conf" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/data" \
          --content "$work/content" --scene "Room_$1" --frames "$frames" --quality "$quality" 2>/dev/null | grep "frames per second")
    echo "$1 $(echo "$out" | sed -n 's/.*: \([0-9.]*\) frames per second.*/\1/p')"
done
