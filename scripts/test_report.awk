# Reads what ctest ran and says, one tab-separated line each, which tests failed (and what kind of
# failure it was) and which were skipped (and why), then the counts:
#   fail  KIND  NAME  MESSAGE     KIND: sanitizer (a sanitizer report in its output), gui (a test of
#                                 the Qt window: tc_gui_tests, tc_game_gui_tests), test (any other)
#   skip  NAME  REASON
#   count PASSED FAILED SKIPPED
# Usage: awk -f test_report.awk LISTING JUNIT
#   LISTING  the output of `ctest -N -V` (which program each test runs)
#   JUNIT    the file written by `ctest --output-junit`

function attr(line, key,    m) {
    if (match(line, key "=\"[^\"]*\"")) return unxml(substr(line, RSTART + length(key) + 2, RLENGTH - length(key) - 3))
    return ""
}
function unxml(s) {
    gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "'", s)
    gsub(/&amp;/, "\\&", s)
    return s
}
function basename(path) {
    sub(/^"/, "", path); sub(/"$/, "", path)
    sub(/.*\//, "", path)
    return path
}

# The listing: "12: Test command: /path/program ARGS" then "  Test  #12: NAME".
FNR == NR {
    if (match($0, /^[0-9]+: Test command: /)) {
        num = substr($0, 1, index($0, ":") - 1)
        rest = substr($0, RLENGTH + 1)
        split(rest, words, " ")
        program[num] = basename(words[1])
    } else if (match($0, /^ *Test +#[0-9]+: /)) {
        head = substr($0, 1, RLENGTH)
        gsub(/[^0-9]/, "", head)
        program_of[substr($0, RLENGTH + 1)] = program[head]
    }
    next
}

/<testcase / {
    name = attr($0, "name"); status = attr($0, "status")
    failure = ""; skipped = ""; reason = ""; sanitizer = 0; after_skip = 0
    inside = 1
    next
}
inside && /<failure / { failure = attr($0, "message") }
inside && /<skipped / { skipped = attr($0, "message") }
inside && /<\/testcase>/ {
    inside = 0
    if (status == "run") {
        passed++
    } else if (status == "notrun" && skipped ~ /^SKIP_/ || status == "disabled") {
        skips++
        if (reason == "") reason = status == "disabled" ? "disabled" : skipped
        print "skip\t" name "\t" reason
    } else {
        failures++
        if (status == "notrun") failure = "did not run: " skipped
        kind = "test"
        if (sanitizer) kind = "sanitizer"
        else if (program_of[name] ~ /^tc_(game_)?gui_tests$/ || name ~ /^gui\./) kind = "gui"
        print "fail\t" kind "\t" name "\t" failure
    }
    next
}
inside {
    if ($0 ~ /AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:/) sanitizer = 1
    # GoogleTest writes "FILE:LINE: Skipped", then the reason given to GTEST_SKIP.
    if (after_skip) {
        line = unxml($0)
        sub(/^[ \t]+/, "", line)
        if (line ~ /^\[  SKIPPED \]/) after_skip = 0
        else if (line != "") { reason = line; after_skip = 0 }
    }
    if ($0 ~ /: Skipped$/) after_skip = 1
}
END { print "count\t" passed + 0 "\t" failures + 0 "\t" skips + 0 }
