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
# the GUI tests, the real-window screenshots and the real window's benchmark (with the start of
# the game under Qt they share).
while IFS= read -r hit; do
    case "$hit" in platform/qt/*|tests/gui/*|tests/gui_game/*|bench/map_window_shots.cpp:*|bench/window_bench.cpp:*|bench/qt_test_city.h:*) continue ;; esac
    breach "${hit%%:*}:$(cut -d: -f2 <<<"$hit")" "a Qt header outside platform/qt/"
done < <(matches '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "${game[@]}" platform tools bench fuzz tests)

# Only the browser backend sees Emscripten.
while IFS= read -r hit; do
    case "$hit" in platform/web/*) continue ;; esac
    breach "${hit%%:*}:$(cut -d: -f2 <<<"$hit")" "an Emscripten header outside platform/web/"
done < <(matches '^[[:space:]]*#[[:space:]]*include[[:space:]]*<emscripten' "${game[@]}" platform tools bench fuzz tests)

# The backend interface is the platform's own business.
while IFS= read -r hit; do
    case "$hit" in platform/*) continue ;; esac
    breach "${hit%%:*}:$(cut -d: -f2 <<<"$hit")" "platform/backend.h outside platform/"
done < <(matches '#[[:space:]]*include[[:space:]]*"platform/(backend|internal)\.h"' "${game[@]}" tools bench fuzz tests)

# Arrows point down, row by row of HACKING.md's table: the shell may include any module; a rule
# module the other rules, the view, the model, the resources and the platform; the view the
# model, the resources and the platform; the resources the platform; the model only the
# platform's handle types; the platform only itself.
is_rule() { case $1 in construction|year|records|persistence|dialogs) return 0 ;; esac; return 1; }
declare -A between   # "FROM TO" of two rule modules: the first FILE:LINE where FROM includes TO
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    path=$(sed -E 's/^[^"]*"([^"]*)".*/\1/' <<<"$rest")
    from=${file%%/*}
    to=${path%%/*}
    [ "$to" = "$path" ] && to=""
    rule=""
    case $from in
    shell)
        case $to in shell|model|view|resources|platform) ;; *) is_rule "$to" || rule="the shell including something outside the game" ;; esac ;;
    view)
        if [ "$to" = shell ]; then rule="a rule module including the shell"
        elif is_rule "$to"; then rule="the view including a rule module"
        else case $to in view|model|resources|platform) ;; *) rule="the view including something outside its row" ;; esac
        fi ;;
    model)
        case $to in
        model) ;;
        platform) [ "$path" = platform/types.h ] || rule="the model including the platform beyond its handle types" ;;
        *) rule="the model including something above it" ;;
        esac ;;
    resources)
        case $to in resources|platform) ;; *) rule="the resources including the game" ;; esac ;;
    platform)
        [ "$to" = platform ] || rule="the platform including the game" ;;
    *)
        if is_rule "$from"; then
            if [ "$to" = shell ]; then rule="a rule module including the shell"
            else case $to in view|model|resources|platform) ;; *) is_rule "$to" || rule="a rule module including something outside its row" ;; esac
            fi
        fi ;;
    esac
    [ -n "$rule" ] && breach "$file:$line" "$rule"
    if is_rule "$from" && is_rule "$to" && [ "$from" != "$to" ] && [ -z "${between["$from $to"]:-}" ]; then
        between["$from $to"]="$file:$line"
    fi
done < <(matches '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${game[@]}" platform)

# Rule modules may include each other, but never both ways: one of the two must not need the
# other (a hook in the lower one, called by whoever is above both, breaks the circle).
for pair in "${!between[@]}"; do
    read -r a b <<<"$pair"
    [[ $a < $b ]] && [ -n "${between["$b $a"]:-}" ] || continue
    breach "${between["$pair"]}" "$a and $b including each other (also ${between["$b $a"]})"
done

[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
