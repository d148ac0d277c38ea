# Sourced by the replay tests (tests/platform/replay_test.sh, tests/game/bot/bot_replay_test.sh)
# once they have set `bin` (the game), `out` (their work folder) and `root` (the repository):
# the work folder made empty, a failure that shows the end of every run's errors, and a
# recording with one input changed that must be found to diverge in the second of the change.
rm -rf "$out"
mkdir -p "$out"
fail() {
    echo "FAIL: $*"
    for f in "$out"/*.err; do echo "--- $f"; tail -n 20 "$f"; done
    exit 1
}

# changed_replay_diverges RECORDING FRAME [LEAST]: the first axis value from FRAME on (of at least
# LEAST) halved in a copy, whose replay must exit 4 naming that second; sets `expect` to it.
changed_replay_diverges() {
    expect=$(python3 "$root/scripts/recording_change_input.py" "$1" "$out/changed.rec" "$2" ${3:+"$3"}) ||
        fail "no axis value to change in the recording"
    "$bin" --replay "$out/changed.rec" --data-dir "$out/changed-data" >"$out/changed.out" 2>"$out/changed.err"
    rc=$?
    [ "$rc" -eq 4 ] || fail "the changed replay exited $rc, not 4"
    grep -q "replay diverged at second $expect " "$out/changed.err" ||
        fail "not reported at second $expect: $(grep diverged "$out/changed.err")"
}
