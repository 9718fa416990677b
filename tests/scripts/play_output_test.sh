#!/usr/bin/env bash
# play_output_test.sh: play.sh keeps standard output for the game. The build's tools are stand-ins
# on PATH that print what a build prints (to standard output, as cmake does), so the test checks
# play.sh's plumbing in a moment: the game's output alone on standard output, the build's on
# standard error, and a failed build said on standard error with no game started.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tc-play.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "play.sh: $*" >&2; exit 1; }

mkdir "$work/bin" "$work/build"
# Every package counts as installed.
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$work/bin/dpkg-query"
# cmake: configuring and building print progress; a build writes a stand-in game, or fails
# when FAKE_BUILD_FAILS is set.
cat >"$work/bin/cmake" <<'FAKE'
#!/bin/sh
if [ "$1" = "--build" ]; then
    echo "[  4%] Built target tc_art"
    [ -n "${FAKE_BUILD_FAILS:-}" ] && { echo "make: *** [all] Error 2"; exit 2; }
    printf '#!/bin/sh\necho "TerraCidadela 2.1"\necho "second line"\n' >"$2/terracidadela"
    chmod +x "$2/terracidadela"
    echo "[100%] Built target terracidadela"
else
    echo "-- Configuring done"
fi
FAKE
chmod +x "$work/bin/"*

run() { PATH="$work/bin:$PATH" TC_BUILD_DIR="$work/build" "$top/scripts/play.sh" "$@" >"$work/out" 2>"$work/err"; }

run --version || fail "failed with a build that works"
[ "$(head -n 1 "$work/out")" = "TerraCidadela 2.1" ] || fail "the first line of standard output is '$(head -n 1 "$work/out")'"
[ "$(wc -l <"$work/out")" -eq 2 ] || { cat "$work/out"; fail "standard output holds more than the game's two lines"; }
grep -q "Built target tc_art" "$work/err" || fail "the build's output did not reach standard error"

rm -f "$work/build/terracidadela"
if FAKE_BUILD_FAILS=1 run --version; then fail "reported success for a failed build"; fi
[ ! -s "$work/out" ] || { cat "$work/out"; fail "a failed build wrote to standard output"; }
grep -q "Error 2" "$work/err" || fail "the failed build's own words are not on standard error"
grep -q "building the game in $work/build failed" "$work/err" || fail "the failure is not said on standard error"
echo "play.sh: passed"
