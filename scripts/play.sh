#!/usr/bin/env bash
# Builds TerraCidadela (installing what is missing) and starts it. Arguments go to the game.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
exec "$build/terracidadela" "$@"
