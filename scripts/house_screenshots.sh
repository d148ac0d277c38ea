#!/bin/sh
# Pictures of the house under Xvfb: each floor with the flashlight on (a copy of the content
# whose first day starts at once with the player placed in the room), the roof escape and a
# short image sequence of the helicopter leaving.
#   scripts/house_screenshots.sh CLOWNHOUSE OUT_DIR
set -eu
game=$1 out=$2
work=$(mktemp -d)
src=$(dirname "$0")/../content
cp -r "$src" "$work/content"
printf '[general]\ndrivers=null\n' > "$work/alsoft.conf"
sed -i 's/GameStartSequenceDuration: 30/GameStartSequenceDuration: 0.05/; s/UseLevelData: true/UseLevelData: false/' \
    "$work/content/scenes/Gameplay.yaml"
sed -i 's/^\( *\)hasFlashlight: true$/\1hasFlashlight: true\n\1lightOn: true/' "$work/content/templates/PlaygroundPlayer.yaml"
mkdir -p "$out"
shoot() {   # name x y z yaw [script]
    sed "s/^    position: \[0, 1, -0.9\]$/    position: [$2, $3, $4]\n    rotation: [0, $5, 0]/" \
        "$work/content/scenes/Gameplay.yaml" > "$work/content/scenes/House_$1.yaml"
    # A script sets the roof's escape up; the rooms need none (and the window's pointer would
    # turn a player's view when a script hands the frames to the window).
    staged=""
    if [ -n "${6:-}" ]; then
        printf 'load House_%s\nrun 0.5\n%s\n' "$1" "$6" > "$work/$1.cmd"
        staged="--script $work/$1.cmd"
    fi
    ALSOFT_CONF="$work/alsoft.conf" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/data" \
        --content "$work/content" --scene "House_$1" $staged --size 960x540 --frames 30 --screenshot "$out/house-$1.png" \
        > "$work/$1.log" 2>&1 || { echo "$1 failed"; cat "$work/$1.log"; }
}
kill_clown='call ClownEnemy:ScaryClownAI.applyDamage 100000'
power='call Basement/Generator:NVX_PowerGenerator.interactGenerator
run 1'
shoot hall 0 1 -0.9 0
shoot living -4.2 1 2.6 -140
shoot stairwell 12.6 1 -1.2 25
shoot landing 12.2 4.2 4.5 20
shoot study 5.2 4.2 3.6 150
shoot library -1.5 4.2 9.5 -110
shoot playroom 1.5 4.2 9.3 55
# The basement with the generator running.
sed -i 's/isPowered: false/isPowered: true/' "$work/content/scenes/Gameplay.yaml"
shoot basement 16.6 -2.2 6.2 -50
shoot security 4.5 -2.2 6.5 35
sed -i 's/isPowered: true/isPowered: false/' "$work/content/scenes/Gameplay.yaml"
shoot attic 16.5 7.4 6.5 -55
shoot loft 15 7.4 3.5 -100
# Out of the front door: the porch, the path to the hedge's gate, the garden in the haze.
shoot porch 0 1 -3.2 180
# The roof door opened with its key, then the view of the pad as the helicopter leaves.
roof="$kill_clown
$power
call RoofKey:NVX_InventoryItem.AddItem
run 1
call Canvas/Inventory:NVX_InventoryManager.UseAllItemsIfNotAlready"
shoot roofdoor 3.5 7.4 1.6 -90 "$roof
run 1"
i=0
for t in 3.5 4.5 5.5 6 6.5 7 7.5 8.5; do
    i=$((i + 1))
    shoot "helicopter-$i" 3.5 7.4 1.6 -90 "$roof
run $t"
done
rm -rf "$work"
