#!/usr/bin/env bash
# The house rules that a compiler does not check: who may include whom, where globals are
# declared, where Qt may appear. Prints each breach as FILE:LINE: RULE and exits 1 if any.
# Usage: check_layers.sh [SOURCE_DIR]
set -u
top=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
cd "$top" || exit 2

status=0
breach() { # file:line:text rule
    printf '%s: %s\n' "$1" "$2"
    status=1
}

# Lines of the form FILE:LINE:TEXT for an extended regular expression over some folders.
matches() { # regex folders...
    local re=$1; shift
    local dirs=()
    for d in "$@"; do [ -e "$d" ] && dirs+=("$d"); done
    [ ${#dirs[@]} -gt 0 ] || return 0
    grep -rnE --include='*.h' --include='*.cpp' "$re" "${dirs[@]}" 2>/dev/null
}

game=(model view construction year records persistence dialogs shell resources)
rules=(construction year records persistence dialogs)

# A global is declared in one header: `extern` in a source file declares it a second time.
while IFS= read -r hit; do
    case "$hit" in *'extern "C"'*) continue ;; esac
    breach "${hit%%:*}:$(cut -d: -f2 <<<"$hit")" "extern outside a header"
done < <(matches '^[[:space:]]*extern[[:space:]]' "${game[@]}" platform tools bench fuzz tests | grep -E '^[^:]+\.cpp:')

# Only the desktop backend sees Qt, and the programs that drive the real window through it:
# the GUI tests, the real-window screenshots and the real window's benchmark.
while IFS= read -r hit; do
    case "$hit" in platform/qt/*|tests/gui/*|tests/gui_game/*|bench/map_window_shots.cpp:*|bench/window_bench.cpp:*) continue ;; esac
    breach "${hit%%:*}:$(cut -d: -f2 <<<"$hit")" "a Qt header outside platform/qt/"
done < <(matches '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "${game[@]}" platform tools bench fuzz tests)

# The backend interface is the platform's own business.
while IFS= read -r hit; do
    case "$hit" in platform/*) continue ;; esac
    breach "${hit%%:*}:$(cut -d: -f2 <<<"$hit")" "platform/backend.h outside platform/"
done < <(matches '#[[:space:]]*include[[:space:]]*"platform/(backend|internal)\.h"' "${game[@]}" tools bench fuzz tests)

# Arrows point down: rules never include the shell; the view sits under the rules; the model
# includes nothing above it (the platform's handle types are below it).
while IFS= read -r hit; do
    breach "${hit%%:*}:$(cut -d: -f2 <<<"$hit")" "a rule module including the shell"
done < <(matches '#[[:space:]]*include[[:space:]]*"shell/' "${rules[@]}" view)
while IFS= read -r hit; do
    breach "${hit%%:*}:$(cut -d: -f2 <<<"$hit")" "the view including a rule module"
done < <(matches '#[[:space:]]*include[[:space:]]*"(construction|year|records|persistence|dialogs)/' view)
while IFS= read -r hit; do
    breach "${hit%%:*}:$(cut -d: -f2 <<<"$hit")" "the model including something above it"
done < <(matches '#[[:space:]]*include[[:space:]]*"(view|construction|year|records|persistence|dialogs|shell|resources)/' model)
while IFS= read -r hit; do
    breach "${hit%%:*}:$(cut -d: -f2 <<<"$hit")" "the platform including the game"
done < <(matches '#[[:space:]]*include[[:space:]]*"(model|view|construction|year|records|persistence|dialogs|shell|resources)/' platform)

[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
