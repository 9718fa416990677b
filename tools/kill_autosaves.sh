#!/usr/bin/env bash
# Kills the batch game with SIGKILL, again and again, while it autosaves (a 40x40 city passing
# its years, each year's end writing a generation) and while it saves in place (a game folder
# that takes no new file, the player's city writable), then checks what a player would find.
# Every kill is checked: the next start with --continue must load the newest whole city (the
# highest year among the whole generations and temporaries the kill left), and every city file
# must be whole. After the loops, one start more than a minute later must leave no leftover.
# With "two", it runs two games autosaving into one state folder at once, RUNS times.
#
#   tools/kill_autosaves.sh [BUILD_DIR [AUTOSAVE_KILLS [IN_PLACE_KILLS [RUNS]]]]
#
# BUILD_DIR holds terracidadela-batch and data/game (default: build). Everything runs confined:
# in a private mount namespace where every file system is read-only but a fresh temporary
# folder (in TMPDIR, else /tmp), removed at the end. Needs root (the namespace, and the in-place
# loop plays as the user nobody); python3 reads the years out of the city files.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
autosave_kills=${2:-300}
in_place_kills=${3:-100}
two_runs=${4:-60}

if [ -z "${TC_KILL_CONFINED:-}" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "run it as root (a mount namespace, and the user nobody)" >&2; exit 2; }
    work=$(mktemp -d "${TMPDIR:-/tmp}/tc-kill-XXXXXX")
    chmod 0755 "$work"
    status=0
    TC_KILL_CONFINED=$work unshare --mount --propagation private bash "$0" "$build" "$autosave_kills" \
        "$in_place_kills" "$two_runs" || status=$?
    rm -rf "$work"
    exit $status
fi

# ---- Confined from here: everything read-only but the work folder.
work=$TC_KILL_CONFINED
mount --bind "$work" "$work"
while read -r _ _ _ _ mp _; do
    mp=$(printf '%b' "$mp")
    [ "$mp" = "$work" ] && continue
    mount -o remount,bind,ro "$mp" 2>/dev/null || true
done </proc/self/mountinfo
mount -o remount,bind,rw "$work"
if touch "$build/.kill-probe" 2>/dev/null || touch /tmp/.tc-kill-probe 2>/dev/null; then
    rm -f "$build/.kill-probe" /tmp/.tc-kill-probe
    echo "FAIL: the confinement does not hold" >&2
    exit 2
fi
touch "$work/probe" && rm "$work/probe"

game="$build/terracidadela-batch"
data="$build/data/game"
[ -x "$game" ] || { echo "no $game" >&2; exit 2; }
export TERRACIDADELA_DATA="$build/data"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The year of a city file, or -1 when it is no whole 40x40 city of the current layout.
year_of() {
    python3 - "$1" <<'EOF'
import sys
try:
    b = open(sys.argv[1], 'rb').read()
except OSError:
    print(-1); sys.exit()
s = b.replace(b'\r\n', b'\n')
whole = s.startswith(b'*TerraCidadela*\n') and len(s) == 16 + 176 + 22 * 1600
print(int(s[136:142].split(b'\n')[0]) if whole else -1)
EOF
}

# The newest whole city in a state folder: the highest year among its generations and the
# temporaries a kill left there; -1 when there is none.
newest_year() {
    local best=-1 f y
    # (autosave.next.cid and its temporaries: the names an older game wrote its new city under)
    for f in "$1"/autosave.cid "$1"/autosave.1.cid "$1"/autosave.2.cid "$1"/.autosave.cid.?????? "$1"/autosave.next.cid \
        "$1"/.autosave.next.cid.??????; do
        [ -f "$f" ] || continue
        y=$(year_of "$f")
        [ "$y" -gt "$best" ] && best=$y
    done
    echo "$best"
}

# A script that continues (or starts) a 40x40 city at year $1 and passes $2 years, each
# autosaved; the status line first, as --continue brought it.
years_script() {
    local y=$1 n=$2 i
    echo "press 1"
    echo "status"
    # Beginner (the level is the player's, not the city's): nobody to displease, every election won.
    echo "menu 438"
    if [ "$y" -lt 0 ]; then echo "seed 7"; echo "menu 436"; y=0; fi
    echo "autosave on"
    for ((i = 0; i < n; i++)); do
        echo "menu 405"
        echo "press 1"
        y=$((y + 1))
        # Every fourth year an election, won on Beginner with nobody to displease.
        if [ $((y % 4)) -eq 0 ]; then echo "press 1"; fi
    done
}

random_sleep() { sleep "0.$(printf '%03d' $((RANDOM % ${1:-400} + 20)))"; }

# Kills run $1 (a pid); a run that had already ended by itself is a failure of the script.
unkilled=0
kill_run() {
    if kill -9 "$1" 2>/dev/null; then
        wait "$1" 2>/dev/null || true
        return 0
    fi
    wait "$1" 2>/dev/null || true
    unkilled=$((unkilled + 1))
    if [ "$unkilled" -gt 5 ]; then
        fail "runs end before the kill: $(tail -n 2 "$work"/*.out 2>/dev/null | tr '\n' ' ')"
        exit 1
    fi
    return 1
}

# ---- 1. Kills during autosaves.
folder="$work/game"
state="$work/state"
mkdir -p "$folder" "$state"
cp "$data"/terrav*.rec "$folder"/
kills=0 interrupted=0 runs=0
expected=-1
while [ "$kills" -lt "$autosave_kills" ]; do
    years_script "$expected" 400 >"$work/years.script"
    XDG_STATE_HOME="$state" "$game" --dir "$folder" --batch "$work/years.script" --continue >"$work/run.out" 2>&1 &
    pid=$!
    random_sleep 600
    if kill_run "$pid"; then kills=$((kills + 1)); fi
    runs=$((runs + 1))
    # What the run's start loaded: the newest whole city the last kill left.
    if [ "$expected" -ge 0 ]; then
        got=$(grep -m1 '^status "Year' "$work/run.out" | sed -E 's/^status "Year ([0-9]+) .*/\1/' || true)
        if [ -n "$got" ] && [ "$got" != "$expected" ]; then
            fail "run $runs: --continue loaded year $got, the newest whole city was year $expected"
        fi
        grep -q '^message' "$work/run.out" && fail "run $runs: $(grep -m1 '^message' "$work/run.out")"
    fi
    ls "$state/terracidadela"/.autosave.cid.?????? >/dev/null 2>&1 && interrupted=$((interrupted + 1))
    for g in autosave.cid autosave.1.cid autosave.2.cid; do
        f="$state/terracidadela/$g"
        [ -e "$f" ] && [ "$(year_of "$f")" -lt 0 ] && fail "run $runs: $g is not a whole city"
    done
    expected=$(newest_year "$state/terracidadela")
done
echo "autosaves: killed $kills times in $runs runs, $interrupted of them in the middle of writing one;" \
    "the newest whole city reached year $expected"

# ---- 2. Kills during saves in place: the game folder takes no new file, the city is the
# player's (nobody), and the journal goes to the player's state folder.
place="$work/place"
pstate="$work/pstate"
mkdir -p "$place" "$pstate"
cp "$data"/terrav*.rec "$place"/
chown 65534:65534 "$pstate"
years_script -1 2 >"$work/first.script"
echo "menu 427" >>"$work/first.script"
echo "set 500 city" >>"$work/first.script"
echo "press 1" >>"$work/first.script"
XDG_STATE_HOME="$work/firststate" "$game" --dir "$place" --batch "$work/first.script" >/dev/null 2>&1
chown 65534:65534 "$place/city.cid"
chmod 0555 "$place"
# Loads the player's city (at year $1), then passes a year and saves it in place, again and again.
saves_script() {
    local y=$1 i
    echo "press 1"
    echo "menu 438"
    echo "menu 428"
    echo "set 500 city"
    echo "press 1"
    for ((i = 0; i < 3000; i++)); do
        echo "menu 405"
        echo "press 1"
        y=$((y + 1))
        if [ $((y % 4)) -eq 0 ]; then echo "press 1"; fi
        echo "menu 427"
        echo "set 500 city"
        echo "press 1"
    done
}
# The player's own runs: setpriv becomes the game itself (exec), so that $! is the game's pid.
as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups env XDG_STATE_HOME="$pstate" HOME="$pstate")
kills=0 runs=0 recovered=0
while [ "$kills" -lt "$in_place_kills" ]; do
    saves_script "$(year_of "$place/city.cid")" >"$work/saves.script"
    "${as_player[@]}" "$game" --dir "$place" --batch "$work/saves.script" >"$work/place.out" 2>&1 &
    pid=$!
    random_sleep 500
    if kill_run "$pid"; then kills=$((kills + 1)); fi
    runs=$((runs + 1))
    # The next start puts back what a cut write held before.
    [ -e "$pstate/terracidadela/inplace.journal" ] && recovered=$((recovered + 1))
    printf 'press 1\n' >"$work/start.script"
    "${as_player[@]}" "$game" --dir "$place" --batch "$work/start.script" >"$work/start.out" 2>&1 || true
    [ "$(year_of "$place/city.cid")" -ge 0 ] || fail "in place, run $runs: city.cid is not a whole city"
    [ -e "$pstate/terracidadela/inplace.journal" ] && fail "in place, run $runs: the journal was not dropped: $(tr "\n" " " <"$work/start.out")"
done
echo "saves in place: killed $kills times in $runs runs; $recovered left a journal, put back at the next start;" \
    "city.cid is a whole city after every one: $([ $failures -eq 0 ] && echo yes || echo no)"

# ---- 3. Two games autosaving into one state folder at once.
two="$work/two"
lost=0
for ((r = 1; r <= two_runs; r++)); do
    rm -rf "$two"
    mkdir -p "$two/a" "$two/b" "$two/state"
    cp "$data"/terrav*.rec "$two/a"/
    cp "$data"/terrav*.rec "$two/b"/
    years_script -1 60 >"$work/two.script"
    XDG_STATE_HOME="$two/state" "$game" --dir "$two/a" --batch "$work/two.script" >/dev/null 2>&1 &
    a=$!
    XDG_STATE_HOME="$two/state" "$game" --dir "$two/b" --batch "$work/two.script" >/dev/null 2>&1 &
    b=$!
    wait "$a" "$b" || fail "two games, run $r: a game failed"
    for g in autosave.cid autosave.1.cid autosave.2.cid; do
        [ "$(year_of "$two/state/terracidadela/$g")" -ge 0 ] || { fail "two games, run $r: $g missing or cut"; lost=$((lost + 1)); }
    done
    ls "$two/state/terracidadela"/.autosave.cid.?????? >/dev/null 2>&1 && fail "two games, run $r: a temporary is left"
done
echo "two games at once: $two_runs runs, generations missing or cut: $lost"

# ---- 4. A start more than a minute later leaves no leftover anywhere.
sleep 61
printf 'press 1\n' >"$work/start.script"
XDG_STATE_HOME="$state" "$game" --dir "$folder" --batch "$work/start.script" >/dev/null 2>&1
left=$(find "$state" "$folder" -name '.*.??????' -type f | wc -l)
echo "leftovers after one start: $left"
[ "$left" -eq 0 ] || fail "leftovers remain: $(find "$state" "$folder" -name '.*.??????' -type f | tr '\n' ' ')"
if [ "$failures" -eq 0 ]; then echo "PASS"; else echo "$failures failures"; exit 1; fi
