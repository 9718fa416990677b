#!/usr/bin/env bash
# The catalogues of the translations: each compiles with msgfmt --check, has no fuzzy or
# untranslated entry and holds every text of po/terracidadela.pot; the template holds every
# text the sources mark (written again from them here, as the "pot" target does).
# Usage: check_catalogues.sh SOURCE_DIR WORK_DIR LANG...
set -u
src=$(cd "$1" && pwd) work=$2
shift 2
status=0
fail() { echo "FAIL: $*"; status=1; }
mkdir -p "$work"
pot="$src/po/terracidadela.pot"

cmake -DXGETTEXT="$(command -v xgettext)" -DSOURCE_DIR="$src" -DOUT="$work/fresh.pot" -P "$src/po/make_pot.cmake" ||
    fail "xgettext could not read the sources"
if ! msgcmp --use-untranslated "$pot" "$work/fresh.pot" >"$work/pot.log" 2>&1; then
    fail "po/terracidadela.pot lacks texts of the sources (cmake --build BUILD --target pot):"
    cat "$work/pot.log"
fi
for lang in "$@"; do
    po="$src/po/$lang.po"
    msgfmt --check -o /dev/null "$po" || fail "$lang.po does not pass msgfmt --check"
    fuzzy=$(msgattrib --only-fuzzy --no-obsolete "$po" | grep -c '^msgid' || true)
    [ "$fuzzy" -eq 0 ] || fail "$lang.po has fuzzy entries: $(msgattrib --only-fuzzy --no-obsolete "$po" | grep '^msgid' | tail -n +2)"
    untranslated=$(msgattrib --untranslated --no-obsolete "$po" | grep -c '^msgid' || true)
    [ "$untranslated" -eq 0 ] || fail "$lang.po has untranslated entries: $(msgattrib --untranslated --no-obsolete "$po" | grep '^msgid' | tail -n +2)"
    msgcmp "$po" "$pot" >"$work/$lang.log" 2>&1 || { fail "$lang.po lacks texts of the template:"; cat "$work/$lang.log"; }
done
[ $status -eq 0 ] && echo "catalogues: complete, checked and up to date"
exit $status
