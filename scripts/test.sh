#!/usr/bin/env bash
# Builds TerraCidadela (installing what is missing) and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" test

# The readers of outside input get a short fuzzing run each (libFuzzer, clang).
fuzz="${build}-fuzz"
CXX=clang++ cmake -S "$top" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTC_BUILD_FUZZ=ON \
    -DTC_BUILD_QT=OFF -DTC_BUILD_TESTS=OFF -DTC_BUILD_BENCH=OFF >/dev/null
cmake --build "$fuzz" -j "$jobs" >/dev/null
for target in "$fuzz"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    corpus=$(mktemp -d)
    echo "fuzzing $(basename "$target") for 10 s"
    "$target" -max_total_time=10 -rss_limit_mb=2048 "$corpus" >"$corpus.log" 2>&1 ||
        { tail -n 40 "$corpus.log"; echo "$(basename "$target") found a fault"; exit 1; }
    rm -rf "$corpus" "$corpus.log"
done

# The headless tests once more with the address and undefined-behaviour sanitizers.
sanitize="${build}-sanitize"
cmake -S "$top" -B "$sanitize" -DCMAKE_BUILD_TYPE=Debug -DTC_BUILD_QT=OFF -DTC_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$sanitize" -j "$jobs" >/dev/null
echo "tests with the sanitizers"
(cd "$sanitize" && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "$jobs" --timeout 300 >"$sanitize/ctest.log" 2>&1) ||
    { tail -n 60 "$sanitize/ctest.log"; echo "the sanitizers found a fault"; exit 1; }

export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 300
