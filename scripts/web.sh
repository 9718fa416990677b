#!/usr/bin/env bash
# Builds the game for a web browser (installing what is missing) into build-web/ (or
# $TC_WEB_BUILD_DIR) and serves it on http://127.0.0.1:8080/, or any free port when that one is
# taken, printing the address; --build-only only builds. The artwork, sounds and game files
# come from the native build's data (build/, or $TC_BUILD_DIR), drawn first when missing.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build_only=0
for a in "$@"; do
    case $a in
    --build-only) build_only=1 ;;
    -h|--help) echo "Usage: scripts/web.sh [--build-only]"; exit 0 ;;
    *) echo "web.sh: unknown argument $a (only --build-only)"; exit 2 ;;
    esac
done
install_missing "${game_packages[@]}" "${web_packages[@]}"
configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTC_BUILD_TESTS=OFF -DTC_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs" --target artwork translations
build_web "$build/data"
echo "built the web version in $web_build"
[ "$build_only" -eq 1 ] && exit 0
echo "serving it (Ctrl+C stops):"
exec node "$web_build/serve.js" "$web_build" 8080
