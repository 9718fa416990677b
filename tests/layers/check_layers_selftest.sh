#!/usr/bin/env bash
# The layering check catches each kind of breach: one small tree per case, each with one bad
# line, must fail with the rule's own words; a tree without a breach passes.
set -u
check="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# file | line written into it | rule the check must name ("" = must pass)
cases=(
  'year/budget.cpp|#include "shell/main_window.h"|a rule module including the shell'
  'view/map_view.cpp|#include "year/budget.h"|the view including a rule module'
  'model/road_walk.cpp|#include "view/map_view.h"|the model including something above it'
  'dialogs/notice.cpp|#include <QWidget>|a Qt header outside platform/qt/'
  'tests/unit/x_test.cpp|#include "platform/backend.h"|platform/backend.h outside platform/'
  'construction/roads.cpp|extern int populacao;|extern outside a header'
  'platform/draw.cpp|#include "model/city_state.h"|the platform including the game'
  'model/city_state.h|extern int populacao;|'
  'platform/qt/qt_backend.cpp|#include <QWidget>|'
  'fuzz/fuzz_x.cpp|extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long);|'
  'model/city_state.h|#include "platform/types.h"|'
  'resources/menu.cpp|#include "model/city_state.h"|the resources including the game'
  'resources/menu.cpp|#include "platform/menu.h"|'
  'model/random.cpp|#include "platform/draw.h"|the model including the platform beyond its handle types'
  'view/map_view.cpp|#include "tools/pictures/draw.h"|the view including something outside its row'
  'year/budget.cpp|#include "tests/unit/game_fixture.h"|a rule module including something outside its row'
  'year/budget.cpp|#include "records/top_ten.h"|'
  'shell/batch.cpp|#include "tests/unit/game_fixture.h"|the shell including something outside the game'
  'platform/qt/qt_present.cpp|#include "platform/qt/qt_internal.h"|'
)
for c in "${cases[@]}"; do
    IFS='|' read -r file line rule <<<"$c"
    tree="$work/t$RANDOM$RANDOM"
    mkdir -p "$tree/$(dirname "$file")"
    printf '// test\n%s\n' "$line" >"$tree/$file"
    out=$("$check" "$tree" 2>&1); rc=$?
    if [ -z "$rule" ]; then
        [ $rc -eq 0 ] || { echo "FAIL: $file with '$line' should pass, got: $out"; failures=$((failures + 1)); }
    else
        if [ $rc -eq 0 ] || ! grep -qF "$file:2: $rule" <<<"$out"; then
            echo "FAIL: $file with '$line' should report '$rule', got: $out"; failures=$((failures + 1))
        fi
    fi
done
# Two rule modules including each other: each include alone is allowed, both together are not.
tree="$work/mutual"
mkdir -p "$tree/year" "$tree/dialogs"
printf '// test\n#include "dialogs/graphs_window.h"\n' >"$tree/year/budget.cpp"
printf '// test\n#include "year/budget.h"\n' >"$tree/dialogs/city_report.cpp"
out=$("$check" "$tree" 2>&1); rc=$?
if [ $rc -eq 0 ] || ! grep -qE '^(year/budget.cpp:2: year and dialogs|dialogs/city_report.cpp:2: dialogs and year) including each other' <<<"$out"; then
    echo "FAIL: year and dialogs including each other should be reported, got: $out"; failures=$((failures + 1))
fi
rm "$tree/year/budget.cpp"
out=$("$check" "$tree" 2>&1) || { echo "FAIL: one include between two rule modules should pass, got: $out"; failures=$((failures + 1)); }

[ $failures -eq 0 ] && echo "layering check: every case caught"
exit $((failures > 0))
