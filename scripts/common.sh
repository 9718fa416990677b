# Shared by play.sh and test.sh: the Debian packages each needs, their installation, the build
# directory and the number of build jobs. Sourcing it runs nothing; the caller's arguments are
# never read here (they belong to the game). What these helpers say goes to standard error, so
# that standard output carries only what the caller's own commands print.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${TC_BUILD_DIR:-$top/build}"
jobs="${TC_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# What building and starting the game needs (gettext compiles the translations).
game_packages=(cmake make g++ pkg-config gettext libpng-dev qt6-base-dev qt6-multimedia-dev)
# What the tests need besides: GoogleTest and Google Benchmark, clang for the fuzz targets,
# locales for the tests that build locales, the tools that make and check the Debian package, and
# for the screen reader's test a virtual X server, a D-Bus session bus and the desktop's
# accessibility registry with its Python client, and the X client library the window benchmark
# sends its floor through.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev locales
               dpkg-dev file appstream desktop-file-utils lintian
               xvfb dbus dbus-daemon at-spi2-core python3-pyatspi libxcb1-dev)

# What the web version needs: Emscripten (Debian's; its optimizer runs on node), and for its
# tests Debian's Chromium and npm (unless node came with its own), which installs the pinned
# browser driver.
web_packages=(emscripten nodejs chromium)
command -v npm >/dev/null 2>&1 || web_packages+=(npm)
web_build="${TC_WEB_BUILD_DIR:-$top/build-web}"

# install_missing PACKAGE...: as root installs the packages that are not installed yet; as a
# user prints the apt-get line that would and stops.
install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}" >&2
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq >&2
        apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >&2
    else
        echo "Some packages are missing. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

# configure DIR CMAKE_ARGS...: configures a build of the sources in DIR, quietly unless it fails.
configure() {
    local dir=$1 log
    shift
    mkdir -p "$dir"
    log="$dir/configure.log"
    if ! cmake -S "$top" -B "$dir" "$@" >"$log" 2>&1; then
        cat "$log" >&2
        echo "configuring $dir failed" >&2
        return 1
    fi
}

# build_web NATIVE_DATA: builds the web version (the page and the batch program) in
# $web_build with Emscripten, over the game data drawn by a native build, quietly unless it
# fails (logs in $web_build). Emscripten's optimizer loads Debian's node modules, which a node
# installed elsewhere does not look for.
build_web() {
    local data=$1
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
    mkdir -p "$web_build"
    if ! emcmake cmake -S "$top" -B "$web_build" -DCMAKE_BUILD_TYPE=Release -DTC_WERROR=ON \
            -DTC_NATIVE_DATA_DIR="$data" >"$web_build/configure.log" 2>&1; then
        cat "$web_build/configure.log"
        echo "configuring $web_build failed"
        return 1
    fi
    if ! cmake --build "$web_build" -j "$jobs" >"$web_build/build.log" 2>&1; then
        tail -n 40 "$web_build/build.log"
        echo "building $web_build failed"
        return 1
    fi
}
