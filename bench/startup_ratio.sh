#!/bin/sh
# Time to the first mapped window of the game against an empty Qt 6 window, interleaved in the
# same X server, as the ratio of the medians.
#   bench/startup_ratio.sh XMAPWAIT EMPTY_QT_WINDOW GAME [ROUNDS]
# XMAPWAIT prints "map_ms=N ..." for the command it starts (the shared start-up timer); run
# this under the X server to measure, e.g. xvfb-run -a -s "-screen 0 1280x1024x24".
set -eu
if [ $# -lt 3 ]; then
    echo "usage: $0 XMAPWAIT EMPTY_QT_WINDOW GAME [ROUNDS]" >&2
    exit 2
fi
timer=$1 empty=$2 game=$3 rounds=${4:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i=0
while [ "$i" -lt "$rounds" ]; do
    i=$((i + 1))
    "$timer" "$empty" | sed -n 's/.*map_ms=\([0-9.]*\).*/\1/p' >> "$work/empty"
    # A fresh game folder and home each round: the first start copies the game's files.
    round="$work/round$i"
    mkdir -p "$round/home" "$round/game"
    HOME="$round/home" XDG_STATE_HOME="$round/home/state" "$timer" "$game" --dir "$round/game" |
        sed -n 's/.*map_ms=\([0-9.]*\).*/\1/p' >> "$work/game"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
e=$(median "$work/empty")
g=$(median "$work/game")
echo "empty Qt window: $e ms, game: $g ms (medians of $rounds interleaved rounds)"
awk -v g="$g" -v e="$e" 'BEGIN { printf "first window / empty Qt window: %.2fx\n", g / e }'
