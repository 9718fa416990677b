// A new temporary folder for a test, a benchmark or a fuzz target: inside $TMPDIR when it is
// set, else in /tmp, so that a machine whose /tmp is read-only still runs them.
#pragma once
#include <stdlib.h>
#include <string>

// Makes "<TMPDIR or /tmp>/NAME-XXXXXX" and returns its path; empty when it cannot be made.
inline std::string make_temporary_folder(const std::string& name) {
    const char* t = std::getenv("TMPDIR");
    std::string tmpl = std::string(t && *t ? t : "/tmp") + "/" + name + "-XXXXXX";
    char buf[4096];   // on the stack: a test that counts the allocations sees none here
    if (tmpl.size() >= sizeof buf) return std::string();
    tmpl.copy(buf, tmpl.size());
    buf[tmpl.size()] = '\0';
    return mkdtemp(buf) ? std::string(buf) : std::string();
}
