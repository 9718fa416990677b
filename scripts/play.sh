#!/usr/bin/env bash
# Builds TerraCidadela (installing what is missing) and starts it. Every argument goes to the game.
# Only the program and its data are built, so a first start takes as little time as it can; the
# tests and benchmarks are built by test.sh. What the build says goes to standard error, so that
# standard output carries only the game's own output (`play.sh --version`, `play.sh --batch FILE`).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${game_packages[@]}"
configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTC_BUILD_TESTS=OFF -DTC_BUILD_BENCH=OFF
if ! cmake --build "$build" -j "$jobs" --target terracidadela >&2; then
    echo "building the game in $build failed" >&2
    exit 1
fi
exec "$build/terracidadela" "$@"
