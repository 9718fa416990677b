#!/usr/bin/env bash
# check_deb.sh BUILD_DIR: makes the Debian package of a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr and checks it: its file list and modes against deb-contents.txt,
# its control fields, that it has no maintainer scripts, that the packaged program finds its
# packaged data and plays a batch script, the manual page, desktop entry and AppStream metadata,
# the program's hardening, and lintian's verdict (no error, no hardening tag). Exits non-zero on
# the first fault, saying what it was.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tc-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

rm -f "$build"/terracidadela_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$build"/terracidadela_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single terracidadela_*.deb"
deb=${debs[0]}
echo "package check: $(basename "$deb")"

# The file list: every path with its mode, all owned by root.
dpkg-deb -c "$deb" >"$work/listing"
awk '$2 != "root/root" { print "not owned by root: " $0; bad = 1 } END { exit bad }' "$work/listing" ||
    fail "files not owned by root"
awk '{ print $1, $6 }' "$work/listing" | sort >"$work/contents"
sort "$here/deb-contents.txt" | grep -v '^#' >"$work/expected"
diff -u "$work/expected" "$work/contents" >"$work/contents.diff" ||
    { cat "$work/contents.diff"; fail "the file list differs from deb-contents.txt (- expected, + packaged)"; }

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
version=$(sed -n 's/^project(TerraCidadela VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
while IFS='|' read -r name want; do
    got=$(field "$name")
    [ "$got" = "$want" ] || fail "control field $name is '$got', expected '$want'"
done <<EOF
Package|terracidadela
Version|$version-1
Architecture|$(dpkg --print-architecture)
Section|games
Priority|optional
Maintainer|The TerraCidadela developers <terracidadela@users.noreply.github.com>
EOF
[ "$(field Description | head -n 1)" = "city-building game: govern a small city and win its elections" ] ||
    fail "the description's first line is '$(field Description | head -n 1)'"
[ "$(field Description | wc -l)" -gt 5 ] || fail "the description has no long part"
depends=$(field Depends)
for lib in libc6 libstdc++6 libpng16-16 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 qt6-qpa-plugins; do
    [[ ", $depends," == *", $lib"[\ ,]* ]] || fail "Depends lacks $lib: $depends"
done

# Installing and removing run no script of the package, so nothing outside its files changes.
dpkg-deb -e "$deb" "$work/control"
extra=$(cd "$work/control" && ls | grep -vx -e control -e md5sums || true)
[ -z "$extra" ] || fail "the package has maintainer scripts or other control files: $extra"

# The packaged program finds the packaged data (from usr/games, ../share/terracidadela) and plays.
root="$work/root"
dpkg-deb -x "$deb" "$root"
"$root/usr/games/terracidadela" --version | grep -qx "TerraCidadela ${version%.0}" || fail "--version is wrong"
game="$work/game"
mkdir "$game"
cp "$root"/usr/share/terracidadela/game/* "$game/"
printf 'press 1\nstatus\nsnapshot %s\n' "$work/shot.png" >"$work/script"
env -u TERRACIDADELA_DATA "$root/usr/games/terracidadela" --dir "$game" --batch "$work/script" \
    >"$work/batch.out" 2>&1 || { cat "$work/batch.out"; fail "the packaged program failed a batch run"; }
grep -q '^status "Year ' "$work/batch.out" || { cat "$work/batch.out"; fail "the batch run printed no status"; }
if grep -q '^status .*Pop\.0 ' "$work/batch.out"; then cat "$work/batch.out"; fail "the sample city was not shown"; fi
[ -f "$game/sample.cid" ] && [ ! -e "$game/abert.cid" ] || fail "the sample city was not renamed sample.cid"
[ -s "$work/shot.png" ] || fail "the batch run wrote no snapshot"

# The icons are as large as the folders they are in say.
for icon in "$root"/usr/share/icons/hicolor/*x*/apps/terracidadela.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    file -b "$icon" | grep -q "^PNG image data, ${size/x/ x }," || fail "$icon is not a $size PNG: $(file -b "$icon")"
done

# The manual page: compressed without a time stamp, and it renders without a warning.
gzip -t "$root/usr/share/man/man6/terracidadela.6.gz" || fail "the manual page is not gzip"
if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man6/terracidadela.6.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
fi

# The desktop entry and the AppStream metadata.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml ||
        fail "appstreamcli validate --pedantic"
fi

# The program is hardened: bound at load time, read-only relocations, position independent.
if command -v readelf >/dev/null; then
    program="$root/usr/games/terracidadela"
    readelf -d "$program" | grep -q 'BIND_NOW' || fail "the program is not linked with -z now (no BIND_NOW)"
    readelf -l "$program" | grep -q 'GNU_RELRO' || fail "the program has no read-only relocations (no GNU_RELRO)"
    readelf -h "$program" | grep -q 'DYN' || fail "the program is not position independent"
fi

# lintian: no error and no hardening tag, whatever its level; its other findings are shown.
if command -v lintian >/dev/null; then
    rc=0
    lintian --pedantic --display-info --fail-on error "$deb" >"$work/lintian.log" 2>&1 || rc=$?
    grep -v 'running with root privileges' "$work/lintian.log" || true
    [ "$rc" -eq 0 ] || fail "lintian found errors"
    if grep -q ': hardening-' "$work/lintian.log"; then fail "lintian found the program not hardened"; fi
fi
echo "package check: passed"
