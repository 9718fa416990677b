#!/usr/bin/env bash
# Builds TerraCidadela (installing what is missing) and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 300
