#!/usr/bin/env bash
# Kills the batch game with SIGKILL, again and again, while it saves cities and clears the
# top ten, then checks what a player would find: after one start of the game no temporary
# file is left, and every city file and top-ten list is whole.
#
#   tools/kill_during_saves.sh [BUILD_DIR [KILLS]]
#
# BUILD_DIR holds terracidadela-batch and data/game (default: build); KILLS defaults to 120.
# Everything happens in a fresh temporary folder, removed at the end.
set -euo pipefail
build=${1:-build}
kills_wanted=${2:-120}
game="$build/terracidadela-batch"
data="$build/data/game"
[ -x "$game" ] || { echo "no $game" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tc-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT
folder="$work/game"
mkdir "$folder"
cp "$data"/terrav*.rec "$folder"/
# A player's own hidden file of the same form as a temporary one: it must survive.
printf 'my notes\n' >"$folder/.notes.txt.Ab12Cd"
touch -d '2 hours ago' "$folder/.notes.txt.Ab12Cd"

# The script: a 40x40 city (the largest file), saved over and over under three names, the
# top ten of 40x40 cleared between the saves.
script="$work/saves.script"
{
    echo "press 1"
    echo "seed 7"
    echo "menu 436"
    for i in $(seq 1 400); do
        echo "menu 427"
        echo "set 500 city$((i % 3))"
        echo "press 1"
        if [ $((i % 4)) -eq 0 ]; then
            echo "menu 417"
            echo "press 700"
        fi
    done
} >"$script"

kills=0
runs=0
while [ "$kills" -lt "$kills_wanted" ]; do
    "$game" --dir "$folder" --batch "$script" >/dev/null 2>&1 &
    pid=$!
    # Somewhere from the start-up to deep in the saves.
    sleep "0.$(printf '%03d' $((RANDOM % 400 + 20)))"
    if kill -9 "$pid" 2>/dev/null; then
        kills=$((kills + 1))
    fi
    wait "$pid" 2>/dev/null || true
    runs=$((runs + 1))
done

leftovers() { find "$folder" -maxdepth 1 -name '.*.??????' ! -name '.notes.txt.Ab12Cd' -type f | wc -l; }
before=$(leftovers)
echo "killed $kills times in $runs runs; temporary files left by the kills: $before"

# A leftover may be a save going on for a minute; after that, one start of the game cleans.
sleep 61
printf 'press 1\n' >"$work/start.script"
"$game" --dir "$folder" --batch "$work/start.script" >/dev/null
after=$(leftovers)
echo "temporary files after one start: $after"

status=0
[ "$after" -eq 0 ] || { echo "FAIL: leftovers remain"; status=1; }
[ "$(cat "$folder/.notes.txt.Ab12Cd")" = "my notes" ] || { echo "FAIL: the player's file is gone"; status=1; }

# Every city file loads as a city (a half-written one is refused as not valid).
cities=0
for f in "$folder"/city*.cid; do
    [ -e "$f" ] || continue
    cities=$((cities + 1))
    name=$(basename "$f")
    printf 'press 1\nmenu 428\nset 500 %s\npress 1\nstatus\n' "$name" >"$work/load.script"
    out=$("$game" --dir "$folder" --batch "$work/load.script")
    if grep -q '^message' <<<"$out" || ! grep -q '^status "Year' <<<"$out"; then
        echo "FAIL: $name does not load"
        status=1
    fi
done
sizes=$(stat -c %s "$folder"/city*.cid 2>/dev/null | sort -u | tr '\n' ' ')
echo "city files: $cities, sizes: ${sizes:-none}"
for f in "$folder"/terrav*.rec; do
    [ "$(stat -c %s "$f")" -eq 200 ] || { echo "FAIL: $(basename "$f") is not 200 bytes"; status=1; }
done
echo "top-ten lists: $(ls "$folder"/terrav*.rec | wc -l), each 200 bytes: $([ $status -eq 0 ] && echo yes || echo no)"
[ $status -eq 0 ] && echo "PASS"
exit $status
