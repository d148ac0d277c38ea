#!/bin/sh
# The game stopped from outside and fed hostile scripts: SIGINT and SIGTERM end a long scripted
# run between frames with the preferences saved and exit codes 130 and 143; an endless line
# (/dev/zero) is refused without eating memory; a directory as the script or the content folder
# is named as such, and --content moves the content folder.
#
#   stop_test.sh CLOWNHOUSE WORK_DIR
set -u
game=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

stop_with() {   # signal, expected exit code
    data="$work/data-$1"
    printf 'prefs set Lives int 3\necho ready\nframes 1000000\necho never\n' > "$work/long.cmd"
    "$game" --headless --fixed-dt 0.015625 --data-dir "$data" --script "$work/long.cmd" > "$work/out-$1" 2>&1 &
    pid=$!
    n=0
    until grep -q ready "$work/out-$1"; do
        n=$((n + 1))
        [ $n -lt 600 ] || { kill -9 $pid; fail "the run never got going"; }
        sleep 0.1
    done
    sleep 0.5
    kill -"$1" $pid
    wait $pid
    code=$?
    cat "$work/out-$1"
    [ $code -eq "$2" ] || fail "SIG$1 gave exit code $code, not $2"
    grep -q "stopped by signal" "$work/out-$1" || fail "no word that SIG$1 stopped the run"
    ! grep -q never "$work/out-$1" || fail "the script went on after SIG$1"
    grep -q 'Lives' "$data/prefs.xml" || fail "the preferences were not saved after SIG$1"
}
stop_with INT 130
stop_with TERM 143

# A reader that took the endless line whole would grow until the timeout.
out=$(timeout 20 "$game" --headless --data-dir "$work/data" --script /dev/zero 2>&1)
code=$?
echo "$out"
[ $code -eq 1 ] || fail "--script /dev/zero exited $code, not 1"
echo "$out" | grep -q "longer than 65536 bytes" || fail "no word about the long line"

out=$("$game" --headless --data-dir "$work/data" --script "$work" 2>&1)
code=$?
echo "$out"
[ $code -eq 2 ] || fail "--script DIR exited $code, not 2"
echo "$out" | grep -q "is a directory" || fail "no word that the script is a directory"

out=$("$game" --headless --data-dir "$work/data" --content "$work/nowhere" --frames 1 2>&1)
code=$?
echo "$out"
[ $code -eq 2 ] || fail "--content to no folder exited $code, not 2"
echo "$out" | grep -q "is not a folder" || fail "no word about the content folder"
# --content moves the content folder: a scene only there loads.
mkdir -p "$work/content/scenes"
printf 'objects:\n  - name: Thing\n    position: [1, 2, 3]\n' > "$work/content/scenes/Tiny.yaml"
printf 'load Tiny\nexpect Thing.position == (1, 2, 3)\n' > "$work/tiny.cmd"
"$game" --headless --data-dir "$work/data" --content "$work/content" --script "$work/tiny.cmd" || fail "a scene in the --content folder did not load"
echo PASS
