# Sourced by the bot's scripts (tests/game/bot/bot_route_test.sh, bot_days_test.sh and
# bench/bot_seeds.sh) once they have set `bin` (the game) and, to pin the runs to cores, `pin`
# (e.g. "taskset -c 0-7"; empty or unset: not pinned). One bot run at the scenarios' fixed step
# from an empty data folder, on a level chosen as a player chooses it.

# bot_choose_level DATA LEVEL: the level (1 to 10) chosen in the data folder DATA the way the
# level selection stores it, written by the game's own preferences store through its console.
bot_choose_level() {
    mkdir -p "$1"
    printf 'prefs set SelectedLevel int %s\nquit\n' $(($2 - 1)) >"$1/choose-level.cmd"
    ${pin:-} "$bin" --headless --data-dir "$1" --script "$1/choose-level.cmd" >"$1/choose-level.out" 2>&1
}

# bot_level_played DATA: the level the bot says its first day was played on ("1" to "10"), as
# the day cycle took it from the preferences; empty when it does not say (or the level is not in
# the level list, and the house's own start was played).
bot_level_played() {
    sed -n 's/^.*Bot: route .* on level \([0-9]*\), .*$/\1/p' "$1/clownhouse.log" 2>/dev/null | head -n 1
}

# bot_run ROUTE SEED LEVEL DIR: ROUTE played headless from SEED on LEVEL ("" for the first, as a
# fresh install plays it) with DIR/data as the data folder, its output in DIR/out and DIR/err.
# Sets bot_rc (the game's exit code; 1 also when the run played another level than the one asked
# for) and bot_last (the run's last line, or what went wrong with the level).
bot_run() {
    bot_dir=$4
    rm -rf "$bot_dir"
    mkdir -p "$bot_dir/data"
    if [ -n "$3" ] && ! bot_choose_level "$bot_dir/data" "$3"; then
        bot_rc=1
        bot_last="level $3 could not be chosen: $(tail -n 1 "$bot_dir/data/choose-level.out")"
        return 0
    fi
    ${pin:-} "$bin" --headless --fixed-dt 0.015625 --seed "$2" --data-dir "$bot_dir/data" --bot "$1" \
        >"$bot_dir/out" 2>"$bot_dir/err"
    bot_rc=$?
    bot_last=$(tail -n 1 "$bot_dir/out")
    if [ -n "$3" ]; then
        bot_played=$(bot_level_played "$bot_dir/data")
        if [ "$bot_played" != "$3" ]; then
            bot_rc=1
            bot_last="level $3 was asked for, but the run played ${bot_played:+level }${bot_played:-no level of the list}: $bot_last"
        fi
    fi
    return 0
}

# bot_deaths DIR: how every death of the run came about, one indented line each.
bot_deaths() {
    grep "Bot: the clown strikes" "$1/data/clownhouse.log" 2>/dev/null | sed 's/^.*Bot: /    /' || true
}
