#!/bin/sh
# The game as a player runs it: in a real window under Xvfb with Mesa's software GL, its sound
# through OpenAL Soft's wave writer, and without any display.
#
#   window_test.sh render|present|sound|rooms|brightness|house|scenes|nodisplay CLOWNHOUSE MEDIA_CHECK WORK_DIR
set -u
mode=$1 game=$2 check=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
conf="$work/alsoft.conf"
run_window() {
    ALSOFT_CONF="$conf" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/data" --scene RenderTest "$@"
}
# Puts the player of SCENE at each spot ("NAME X Y Z YAW") in a copy of the scene and requires
# a lit, varied picture there; exits with the outcome.
shoot_rooms() {
    scene=$1
    shift
    failed=0
    for room in "$@"; do
        set -- $room
        sed "s/^    position: \[0, 1, -0.9\]$/    position: [$2, $3, $4]\n    rotation: [0, $5, 0]/" \
            "$work/content/scenes/$scene.yaml" > "$work/content/scenes/Room_$1.yaml"
        ALSOFT_CONF="$conf" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/data" --content "$work/content" \
            --scene "Room_$1" --size 640x360 --frames 30 --screenshot "$work/$1.png" > "$work/$1.log" 2>&1 || { cat "$work/$1.log"; failed=1; continue; }
        echo "$1:"
        "$check" image "$work/$1.png" || failed=1
    done
    [ $failed -eq 0 ] && echo PASS
    exit $failed
}
case $mode in
render)
    # There is no sound card: OpenAL's null output keeps the run quiet.
    printf '[general]\ndrivers=null\n' > "$conf"
    run_window --frames 120 --screenshot "$work/RenderTest.png" || exit 1
    # The HUD's day label sits at the top left.
    "$check" image "$work/RenderTest.png" --hud 20 20 220 56 || exit 1
    # High never draws the scene at a share of the screen: its post pass waits for the window's
    # and the capture after it must still find the picture.
    run_window --frames 60 --quality 3 --screenshot "$work/RenderTestHigh.png" || exit 1
    exec "$check" image "$work/RenderTestHigh.png" --hud 20 20 220 56
    ;;
present)
    # What the window itself shows, read from the X server's screen (Xvfb keeps it in a file):
    # the scene and the HUD over it. A capture reads the game's own frame target; the window gets
    # the frame by another pass, and this is the only look at it.
    printf '[general]\ndrivers=null\n' > "$conf"
    mkdir -p "$work/fb"
    xvfb-run -a -s "-screen 0 1280x720x24 -fbdir $work/fb" sh -c '
        ALSOFT_CONF="$1" "$2" --data-dir "$3/data" --scene RenderTest --frames 100000 > "$3/present.log" 2>&1 &
        pid=$!
        i=0
        until grep -q "after frame 60" "$3/data/clownhouse.log" 2>/dev/null; do
            i=$((i + 1))
            [ $i -lt 1200 ] && kill -0 $pid 2>/dev/null || { echo "FAIL: no 60th frame"; cat "$3/present.log"; kill $pid; exit 1; }
            sleep 0.1
        done
        sleep 0.5
        cp "$3/fb/Xvfb_screen0" "$3/screen.xwd"
        kill $pid
        wait $pid
        exit 0' sh "$conf" "$game" "$work" || exit 1
    # The HUD's day label sits at the top left.
    exec "$check" image "$work/screen.xwd" --hud 20 20 220 56
    ;;
sound)
    printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$work/RenderTest.wav" > "$conf"
    run_window --frames 120 || exit 1
    exec "$check" sound "$work/RenderTest.wav"
    ;;
rooms)
    # Every room of the Playground with the flashlight on must be lit and readable, never
    # near-black: a copy of the content whose first day starts at once with the player placed
    # in the room and the flashlight lit.
    printf '[general]\ndrivers=null\n' > "$conf"
    src=$(dirname "$0")/../../content
    cp -r "$src" "$work/content"
    sed -i 's/GameStartSequenceDuration: 1.5/GameStartSequenceDuration: 0.05/; s/UseLevelData: true/UseLevelData: false/; s/NVX_UIFade: {speed: 0.7}/NVX_UIFade: {speed: 50}/' \
        "$work/content/scenes/Playground.yaml"
    sed -i 's/^\( *\)hasFlashlight: true$/\1hasFlashlight: true\n\1lightOn: true/' "$work/content/templates/PlaygroundPlayer.yaml"
    shoot_rooms Playground "hall 0 1 -0.9 0" "living -4 1 1.5 -90" "kitchen 4 1 1.5 90" "corridor_east 0.5 1 6.5 90" \
        "corridor_west -0.5 1 6.5 -90" "bedroom -2 1 9.5 -120" "nursery 5 1 9 20"
    ;;
brightness)
    # The player's brightness grades the lit picture: the same view of the house at 0.6, 1 and
    # 1.6, read back from the screen, must grow brighter each time.
    printf '[general]\ndrivers=null\n' > "$conf"
    last=-1
    for b in 0.6 1 1.6; do
        printf 'prefs set Brightness float %s\nprefs set BrightnessCalibrated int 1\nload Playground\nrun 2.5 0.05\n' "$b" > "$work/b$b.cmd"
        ALSOFT_CONF="$conf" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/data$b" --size 640x360 \
            --script "$work/b$b.cmd" --screenshot "$work/b$b.png" > "$work/b$b.log" 2>&1 || { cat "$work/b$b.log"; exit 1; }
        l=$("$check" luma "$work/b$b.png") || exit 1
        echo "brightness $b: mean luminance $l"
        awk -v a="$last" -v b="$l" 'BEGIN { exit !(b > a + 1) }' || { echo "FAIL: brightness $b is not brighter than the one before"; exit 1; }
        last=$l
    done
    echo PASS
    ;;
house)
    # Every floor of the house with the flashlight on must be lit and readable, never near-black:
    # a copy of the content whose first day starts at once with the player placed in the room and
    # the flashlight lit, the basement with its generator running.
    printf '[general]\ndrivers=null\n' > "$conf"
    src=$(dirname "$0")/../../content
    cp -r "$src" "$work/content"
    sed -i 's/GameStartSequenceDuration: 30/GameStartSequenceDuration: 0.05/; s/UseLevelData: true/UseLevelData: false/; s/isPowered: false/isPowered: true/' \
        "$work/content/scenes/Gameplay.yaml"
    sed -i 's/^\( *\)hasFlashlight: true$/\1hasFlashlight: true\n\1lightOn: true/' "$work/content/templates/PlaygroundPlayer.yaml"
    shoot_rooms Gameplay "hall 0 1 -0.9 0" "stairwell 12.6 1 -1.2 25" "study 5.2 4.2 3.6 150" "library -1.5 4.2 9.5 -110" \
        "playroom 1.5 4.2 9.3 55" "basement 16.6 -2.2 6.2 -50" "security 4.5 -2.2 6.5 35" "attic 16.5 7.4 6.5 -55" \
        "loft 15 7.4 3.5 -100"
    ;;
scenes)
    # The scenes the README and the docs send people to must draw something and sound like
    # something: each one's picture lit and varied, its recording not silent.
    failed=0
    for scene in Sandbox DayCycleTest InventoryTest; do
        printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$work/$scene.wav" > "$conf"
        ALSOFT_CONF="$conf" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/data" --scene "$scene" \
            --size 480x270 --frames 40 --screenshot "$work/$scene.png" > "$work/$scene.log" 2>&1 || { cat "$work/$scene.log"; failed=1; continue; }
        echo "$scene:"
        "$check" image "$work/$scene.png" || failed=1
        "$check" sound "$work/$scene.wav" || failed=1
    done
    [ $failed -eq 0 ] && echo PASS
    exit $failed
    ;;
nodisplay)
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$work/data" --scene RenderTest --frames 3 2>&1)
    code=$?
    echo "$out"
    [ $code -eq 0 ] || { echo "FAIL: the headless run exited $code"; exit 1; }
    echo "$out" | grep -q "No display found: running headless." || { echo "FAIL: no word about the display"; exit 1; }
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$work/data" --scene RenderTest --screenshot "$work/x.png" 2>&1)
    code=$?
    echo "$out"
    [ $code -eq 1 ] || { echo "FAIL: a screenshot without a display exited $code, not 1"; exit 1; }
    echo "$out" | grep -q "A screenshot needs a display" || { echo "FAIL: no word about the screenshot"; exit 1; }
    [ ! -e "$work/x.png" ] || { echo "FAIL: a screenshot was written without a display"; exit 1; }
    echo PASS
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
