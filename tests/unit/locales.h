// Players' locales for tests. A locale the machine lacks is built from the system's locale
// sources with localedef into a directory of the build tree, which LOCPATH then names (the C
// library reads LOCPATH at every setlocale of a program that is not setuid).
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#ifndef TC_TEST_LOCALE_DIR
#define TC_TEST_LOCALE_DIR "/tmp/tc-test-locales"
#endif

extern char** environ;

namespace test_locales {

inline const std::string& dir() {
    static const std::string d = TC_TEST_LOCALE_DIR;
    return d;
}

// LOCPATH as the test was started with, or with our directory in front of it.
inline void use_dir(bool ours) {
    static const std::string original = std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "";
    const std::string want = !ours ? original : original.empty() ? dir() : dir() + ":" + original;
    if (want.empty())
        ::unsetenv("LOCPATH");
    else
        ::setenv("LOCPATH", want.c_str(), 1);
}

// Builds `name` ("tr_TR.UTF-8": the sources of tr_TR with the character map UTF-8) into dir().
// Several tests may build the same locale at once: each builds in a folder of its own and
// renames the result into place; the first one there wins.
inline bool build(const std::string& name, std::string* why) {
    namespace fs = std::filesystem;
    size_t dot = name.find('.');
    if (dot == std::string::npos) {
        *why = name + " names no character map to build it with";
        return false;
    }
    const std::string source = name.substr(0, dot), charmap = name.substr(dot + 1);
    std::error_code ec;
    const char* i18n = std::getenv("I18NPATH");
    if (!fs::exists("/usr/share/i18n/locales/" + source, ec) &&
        !(i18n && *i18n && fs::exists(std::string(i18n) + "/locales/" + source, ec))) {
        *why = "the locale " + name + " is not installed and its sources (/usr/share/i18n/locales/" + source +
               ", package locales) are missing, so localedef cannot build it";
        return false;
    }
    fs::create_directories(dir(), ec);
    std::string tmpl = dir() + "/.build-XXXXXX";
    std::vector<char> t(tmpl.begin(), tmpl.end());
    t.push_back('\0');
    if (!::mkdtemp(t.data())) {
        *why = "cannot make a folder in " + dir() + " to build " + name + ": " + std::strerror(errno);
        return false;
    }
    const std::string work = t.data(), out = work + "/" + name;
    std::vector<std::string> args = {"localedef", "-i", source, "-f", charmap, out};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int err = posix_spawnp(&pid, "localedef", &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    bool ok = false;
    if (err != 0) {
        *why = "the locale " + name + " is not installed and localedef cannot be run to build it: " + std::strerror(err);
    } else {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // localedef says 1 for mere warnings; what counts is a whole locale written.
        ok = fs::exists(out + "/LC_CTYPE", ec) && fs::exists(out + "/LC_NUMERIC", ec);
        if (!ok)
            *why = "localedef -i " + source + " -f " + charmap + " could not build " + name + " (exit status " +
                   std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
    }
    if (ok && ::rename(out.c_str(), (dir() + "/" + name).c_str()) != 0 && !fs::exists(dir() + "/" + name, ec)) {
        *why = "cannot put the built " + name + " into " + dir() + ": " + std::strerror(errno);
        ok = false;
    }
    fs::remove_all(work, ec);
    return ok;
}

}  // namespace test_locales

// Sets `category` to the first of `names` the machine has; when it has none, builds the first
// that can be built into our directory. Returns the name set, or "" with `why` telling why
// none could be set.
inline std::string set_player_locale(int category, std::initializer_list<const char*> names, std::string* why) {
    // The C library remembers a locale it did not find under a path: it is asked for one of
    // ours only once that one is in place, and for the machine's own without our directory.
    test_locales::use_dir(false);
    for (const char* n : names)
        if (std::setlocale(category, n)) return n;
    test_locales::use_dir(true);
    std::error_code ec;
    for (const char* n : names)
        if (std::filesystem::exists(test_locales::dir() + "/" + n, ec) && std::setlocale(category, n)) return n;
    std::string first_why;
    for (const char* n : names) {
        std::string w;
        if (std::filesystem::exists(test_locales::dir() + "/" + n, ec)) continue;
        if (test_locales::build(n, &w) && std::setlocale(category, n)) return n;
        if (w.empty()) w = std::string("the C library refuses the built locale ") + n;
        if (first_why.empty()) first_why = w;
    }
    *why = first_why;
    return "";
}
