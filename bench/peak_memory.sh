#!/bin/sh
# Peak memory of the game with the about box opened twice over a 40x40 city with its traffic
# (tc_window_bench --peak-memory) against an empty Qt 6 window three seconds after its start,
# interleaved in the same X server, as the ratio of the medians.
#   bench/peak_memory.sh EMPTY_QT_WINDOW TC_WINDOW_BENCH [ROUNDS]
# Run it under the X server to measure, e.g. xvfb-run -a -s "-screen 0 1280x1024x24".
set -eu
if [ $# -lt 2 ]; then
    echo "usage: $0 EMPTY_QT_WINDOW TC_WINDOW_BENCH [ROUNDS]" >&2
    exit 2
fi
empty=$1 bench=$2 rounds=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i=0
while [ "$i" -lt "$rounds" ]; do
    i=$((i + 1))
    "$empty" >/dev/null 2>&1 &
    pid=$!
    sleep 3
    # The larger of the high-water mark and the resident size (the mark is folded in late).
    awk '/^(VmHWM|VmRSS):/ { if ($2 > m) m = $2 } END { print m }' "/proc/$pid/status" >> "$work/empty"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    "$bench" --peak-memory | sed -n 's/^peak_kb=\([0-9]*\)/\1/p' >> "$work/game"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
e=$(median "$work/empty")
g=$(median "$work/game")
echo "empty Qt window: $e kB, game: $g kB (peak resident, medians of $rounds interleaved rounds)"
awk -v g="$g" -v e="$e" 'BEGIN { printf "game / empty Qt window: %.2fx\n", g / e }'
