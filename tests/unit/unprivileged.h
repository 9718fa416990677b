// Work done as a player without special rights. Root may write any file, read-only or not, so
// a test run as root that needs a protected file does its work in a child process that first
// becomes the unprivileged user nobody; as any other user the work runs in the test itself.
#pragma once
#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

struct player_run {
    bool ran = false;      // `answer` is what the work returned
    bool cannot = false;   // this machine cannot run the work as a player; `why` tells why
    std::string answer;
    std::string why;       // why not, when the work did not run to its end
};

// Runs `work` as a player. `dir` is where the work reads and writes: as root it is handed to
// nobody (owner and group), so that the child may make and rename files there as a player
// would in his own game directory; files already in it stay root's. The child's answer comes
// back through a pipe; the child never returns into the test (it ends with _exit).
inline player_run as_player(const std::string& dir, const std::function<std::string()>& work) {
    player_run r;
    if (::geteuid() != 0) {
        r.answer = work();
        r.ran = true;
        return r;
    }
    const uid_t nobody = 65534;
    const gid_t nogroup = 65534;
    if (::chown(dir.c_str(), nobody, nogroup) != 0) {
        r.cannot = true;
        r.why = "running as root, and " + dir + " cannot be handed to nobody: " + std::strerror(errno);
        return r;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        r.why = std::string("pipe: ") + std::strerror(errno);
        return r;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        r.why = std::string("fork: ") + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        return r;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // First byte: 'R' the answer follows; 'U' the user could not be changed; 'X' the work threw.
        auto say = [&](char kind, const std::string& text) {
            std::string msg = kind + text;
            size_t done = 0;
            while (done < msg.size()) {
                ssize_t w = ::write(fds[1], msg.data() + done, msg.size() - done);
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) break;
                done += size_t(w);
            }
        };
        const char* step = nullptr;
        if (::setgroups(0, nullptr) != 0) step = "setgroups";
        else if (::setgid(nogroup) != 0) step = "setgid";
        else if (::setuid(nobody) != 0) step = "setuid";
        else if (::setuid(0) == 0 || ::geteuid() != nobody) step = "giving up root";
        if (step) {
            say('U', std::string(step) + ": " + std::strerror(errno));
            ::_exit(0);
        }
        try {
            say('R', work());
        } catch (...) {
            say('X', "");
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string got;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got.append(buf, size_t(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.why = WIFSIGNALED(status) ? "the child running as nobody died of signal " + std::to_string(WTERMSIG(status))
                                    : "the child running as nobody failed";
    } else if (got.empty()) {
        r.why = "the child running as nobody said nothing";
    } else if (got[0] == 'U') {
        r.cannot = true;
        r.why = "running as root, and cannot become the unprivileged user nobody (" + got.substr(1) + ")";
    } else if (got[0] == 'X') {
        r.why = "the work threw an exception in the child running as nobody";
    } else {
        r.answer = got.substr(1);
        r.ran = true;
    }
    return r;
}
