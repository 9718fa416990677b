#!/usr/bin/env bash
# Builds TerraCidadela (installing what is missing) and runs every test: a short fuzzing run of each
# reader of outside input, the headless tests under the address and undefined-behaviour
# sanitizers, the Debian package check, then the whole test suite. Every stage runs even when an
# earlier one failed; the end of the run names each failure by its kind (test, GUI test, sanitizer
# report, fuzz finding, package), lists the skipped tests with their reasons, and its last line
# is "N passed, N failed, N skipped" over all stages.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${game_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"

problems=()                       # one line for each failure, said again at the end
skipped=()                        # one line for each skipped test
passed_total=0 failed_total=0 skipped_total=0

# stage NAME: a banner between the stages.
stage() { echo; echo "==== $1"; }

# read_results RUN DIR: reads the JUnit file that ctest wrote in DIR and records what failed,
# by kind, and what was skipped.
read_results() {
    local run=$1 dir=$2 what a b c
    (cd "$dir" && ctest -N -V) >"$dir/ctest-list.txt" 2>&1 || true
    if [ ! -s "$dir/ctest-junit.xml" ]; then
        problems+=("$run: ctest wrote no results (see $dir/ctest.log)")
        failed_total=$((failed_total + 1))
        return
    fi
    while IFS=$'\t' read -r what a b c; do
        case $what in
        fail)   # a: kind, b: test, c: ctest's message
            case $a in
            sanitizer) problems+=("$run: sanitizer report in $b") ;;
            gui) problems+=("$run: GUI test failed: $b${c:+ ($c)}") ;;
            *) problems+=("$run: test failed: $b${c:+ ($c)}") ;;
            esac ;;
        skip)   # a: test, b: reason
            skipped+=("$a ($run): $b") ;;
        count)  # a, b, c: passed, failed, skipped
            passed_total=$((passed_total + a))
            failed_total=$((failed_total + b))
            skipped_total=$((skipped_total + c)) ;;
        esac
    done < <(awk -f "$top/scripts/test_report.awk" "$dir/ctest-list.txt" "$dir/ctest-junit.xml")
}

# run_ctest RUN DIR SHOW CTEST_ARGS...: runs the tests of the build in DIR, writing ctest's log to
# DIR/ctest.log (and to the terminal if SHOW is "show"), then reads the results.
run_ctest() {
    local run=$1 dir=$2 show=$3
    shift 3
    rm -f "$dir/ctest-junit.xml"
    local cmd=(ctest --output-on-failure -j "$jobs" --timeout 300 --output-junit "$dir/ctest-junit.xml" "$@")
    if [ "$show" = show ]; then
        (cd "$dir" && "${cmd[@]}") 2>&1 | tee "$dir/ctest.log" || true
    else
        (cd "$dir" && "${cmd[@]}") >"$dir/ctest.log" 2>&1 || true
    fi
    read_results "$run" "$dir"
}

# prepare RUN DIR CMAKE_ARGS...: configures and builds DIR quietly (DIR/configure.log,
# DIR/build.log); on failure shows the log's end and records it.
prepare() {
    local run=$1 dir=$2
    shift 2
    if ! configure "$dir" "$@"; then
        problems+=("$run: configuring failed (see $dir/configure.log)")
    elif ! cmake --build "$dir" -j "$jobs" >"$dir/build.log" 2>&1; then
        tail -n 40 "$dir/build.log"
        problems+=("$run: the build failed (see $dir/build.log)")
    else
        return 0
    fi
    failed_total=$((failed_total + 1))
    return 1
}

stage "build ($build)"
if ! configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTC_BUILD_TESTS=ON -DTC_BUILD_BENCH=ON -DTC_WERROR=ON ||
        ! cmake --build "$build" -j "$jobs"; then
    echo "the build failed, so no test ran"
    echo "0 passed, 1 failed"
    exit 1
fi

# The readers of outside input get a short fuzzing run each (libFuzzer, clang). Each target runs
# inside a temporary folder of its own, which also receives what it finds (crash-*, leak-*,
# timeout-*); the folder is removed when nothing was found.
stage "fuzzing"
fuzz="${build}-fuzz"
if CXX=clang++ prepare fuzzing "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTC_BUILD_FUZZ=ON \
        -DTC_BUILD_QT=OFF -DTC_BUILD_TESTS=OFF -DTC_BUILD_BENCH=OFF; then
    for target in "$fuzz"/fuzz/fuzz_*; do
        [ -x "$target" ] || continue
        name=$(basename "$target")
        # The targets that drive the whole game run under libFuzzer's -fork too (each of its
        # runs confines itself in turn).
        forks=("")
        case $name in fuzz_batch|fuzz_file_dialog) forks+=("-fork=2") ;; esac
        for fork in "${forks[@]}"; do
            work=$(mktemp -d "${TMPDIR:-/tmp}/tc-$name.XXXXXX")
            mkdir "$work/corpus" "$work/findings"
            # The seeds are copied: a folder named on the target's command line is one it may write.
            seeds="$top/fuzz/corpus/${name#fuzz_}"
            [ -d "$seeds" ] && cp -r "$seeds"/. "$work/corpus"/
            echo "fuzzing $name${fork:+ $fork} for 10 s"
            if (cd "$work" && HOME="$work" TMPDIR="$work" "$target" ${fork:+"$fork"} -max_total_time=10 -rss_limit_mb=2048 \
                    -artifact_prefix="$work/findings/" "$work/corpus" >"$work/fuzz.log" 2>&1); then
                rm -rf "$work"
                passed_total=$((passed_total + 1))
            else
                tail -n 40 "$work/fuzz.log"
                reproducer=$(find "$work/findings" -type f | sort | head -n 1)
                if [ -n "$reproducer" ]; then
                    problems+=("fuzzing: $name${fork:+ $fork} found a fault; reproduce with: $target $reproducer")
                else
                    problems+=("fuzzing: $name${fork:+ $fork} stopped without a reproducer (see $work/fuzz.log)")
                fi
                failed_total=$((failed_total + 1))
            fi
        done
    done
fi

# The headless tests once more with the address and undefined-behaviour sanitizers.
stage "tests with the sanitizers"
sanitize="${build}-sanitize"
if prepare sanitizers "$sanitize" -DCMAKE_BUILD_TYPE=Debug -DTC_BUILD_QT=OFF -DTC_BUILD_BENCH=OFF -DTC_WERROR=ON \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"; then
    before=${#problems[@]}
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_ctest sanitizers "$sanitize" quiet
    if [ ${#problems[@]} -gt "$before" ]; then
        # What the failing tests printed (ctest writes it after their result line), at most 200 lines.
        awk '/\*\*\*(Failed|Exception|Timeout|Not Run)/ { show = 1; print; next }
             /^ *(Start +[0-9]+:|[0-9]+\/[0-9]+ Test +#)/ { show = 0 }
             show' "$sanitize/ctest.log" | head -n 200
        grep -E "tests passed|tests failed" "$sanitize/ctest.log" | tail -n 1
        echo "(the whole log: $sanitize/ctest.log)"
    else
        grep -E "tests passed|tests failed" "$sanitize/ctest.log" | tail -n 1
    fi
fi

# The Debian package: built from its own build, configured as the README says (installed under
# /usr; TC_PACKAGE builds only what is installed, with Debian's hardening flags), then its file
# list, control fields, hardening and lintian's verdict checked.
stage "Debian package"
package="${build}-package"
if prepare package "$package" -DCMAKE_INSTALL_PREFIX=/usr -DTC_PACKAGE=ON; then
    if "$top/tests/package/check_deb.sh" "$package"; then
        passed_total=$((passed_total + 1))
    else
        problems+=("package: the Debian package check failed (see above)")
        failed_total=$((failed_total + 1))
    fi
fi

stage "tests"
QT_QPA_PLATFORM=offscreen run_ctest tests "$build" show

# The web version: the batch program built for wasm32 runs every transcript under node and must
# print what the native one prints, byte for byte.
stage "web ($web_build)"
if build_web "$build/data"; then
    web_failed=0
    for script in "$top"/tests/transcripts/*.script; do
        name=$(basename "$script" .script)
        if cmake -DPROGRAM="$web_build/terracidadela-batch" -DSCRIPT="$script" \
                -DSAME_PIXELS="node;$top/tests/web/png.js" \
                -DWORK="$web_build/transcripts/$name" -DDATA="$build/data" \
                -P "$top/tests/run_transcript.cmake" >"$web_build/transcript-$name.log" 2>&1; then
            passed_total=$((passed_total + 1))
        else
            head -n 40 "$web_build/transcript-$name.log"
            problems+=("web: the transcript $name differs on wasm32 (see $web_build/transcript-$name.log)")
            failed_total=$((failed_total + 1))
            web_failed=$((web_failed + 1))
        fi
    done
    echo "web batch program: every transcript run, $web_failed differing"

    # The page in headless Chromium, driven by the browser driver pinned in tests/web's lock
    # file (installed again only when the lock file changed).
    driver="$web_build/driver"
    mkdir -p "$driver"
    if ! cmp -s "$top/tests/web/package-lock.json" "$driver/package-lock.json" || [ ! -d "$driver/node_modules" ]; then
        cp "$top/tests/web/package.json" "$top/tests/web/package-lock.json" "$driver/"
        (cd "$driver" && npm ci --no-audit --no-fund --loglevel=error) >"$driver/npm.log" 2>&1 ||
            { cat "$driver/npm.log"; rm -f "$driver/package-lock.json"; }
    fi
    if [ -d "$driver/node_modules/puppeteer-core" ]; then
        browser_failed=0
        while IFS= read -r line; do
            case $line in
            "ok "*) echo "$line"; passed_total=$((passed_total + 1)) ;;
            "FAIL "*) echo "$line"; problems+=("web: browser test failed: ${line#FAIL }")
                      failed_total=$((failed_total + 1)); browser_failed=1 ;;
            "status "*) if [ "${line#status }" != 0 ] && [ $browser_failed -eq 0 ]; then
                            problems+=("web: the browser test stopped with status ${line#status }")
                            failed_total=$((failed_total + 1))
                        fi ;;
            *) echo "$line" ;;
            esac
        done < <(NODE_PATH="$driver/node_modules" timeout 600 node "$top/tests/web/browser_test.js" "$web_build" \
                    "$build/terracidadela-batch" "$build/data" "$web_build/browser-test" 2>&1 | head -c 200000
                 echo "status ${PIPESTATUS[0]}")
    else
        problems+=("web: the browser driver could not be installed (see $driver/npm.log)")
        failed_total=$((failed_total + 1))
    fi
else
    problems+=("web: the build failed (see $web_build/build.log)")
    failed_total=$((failed_total + 1))
fi

stage "summary"
if [ ${#skipped[@]} -eq 0 ]; then
    echo "no test was skipped"
else
    echo "skipped:"
    printf '  %s\n' "${skipped[@]}"
fi
if [ ${#problems[@]} -eq 0 ]; then
    echo "nothing failed"
else
    echo "what failed:"
    printf '  %s\n' "${problems[@]}"
fi
echo "$passed_total passed, $failed_total failed, $skipped_total skipped"
[ ${#problems[@]} -eq 0 ]
