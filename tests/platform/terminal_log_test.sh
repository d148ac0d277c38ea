#!/bin/sh
# The whole log goes to clownhouse.log in the data folder; the terminal shows warnings and errors
# only, and every line with --verbose.
#
#   terminal_log_test.sh CLOWNHOUSE WORK_DIR
set -u
game=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
# raycast logs its answer as information; a scene that is not there is an error.
printf 'raycast 0 5 0 0 -1 0\nload NoSuchScene\n' > "$work/s.cmd"
for mode in quiet verbose; do
    flag=""
    [ $mode = verbose ] && flag=--verbose
    "$game" --headless --data-dir "$work/$mode" --script "$work/s.cmd" $flag > "$work/$mode.out" 2> "$work/$mode.err"
    cat "$work/$mode.err"
    grep -q "raycast hit" "$work/$mode/clownhouse.log" || fail "$mode: the information line is not in the log file"
    grep -q "Error: Scene \"NoSuchScene\" not found" "$work/$mode/clownhouse.log" || fail "$mode: the error is not in the log file"
    grep -q "Error: Scene \"NoSuchScene\" not found" "$work/$mode.err" || fail "$mode: the error is not on the terminal"
done
! grep -q "raycast hit" "$work/quiet.err" || fail "an information line reached the terminal without --verbose"
grep -q "raycast hit" "$work/verbose.err" || fail "--verbose did not show the information line"
echo PASS
