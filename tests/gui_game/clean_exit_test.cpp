// "E&xit" ends the desktop program cleanly: exit status 0 every time, whether a sound was
// being read or playing, had ended, could not be read or was never played, and whether an
// audio server can be reached or not. A sound released in the wrong order crashes the
// process only now and then while it ends, so each case runs many times.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "tests/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 30;          // of each case
constexpr int kTogether = 4;       // driver processes running at once
constexpr auto kRunTime = std::chrono::seconds(15);   // a run takes a tenth of a second or so

// The environment of a driver: ours, on the offscreen platform, with the installed data; with
// `no_audio` the audio server is one that cannot be reached and the runtime directory is unset.
std::vector<std::string> driver_environment(bool no_audio) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        auto named = [&](const char* name) { return v.rfind(std::string(name) + "=", 0) == 0; };
        if (named("QT_QPA_PLATFORM") || named("TERRACIDADELA_DATA")) continue;
        if (no_audio && (named("PULSE_SERVER") || named("XDG_RUNTIME_DIR"))) continue;
        env.push_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back(std::string("TERRACIDADELA_DATA=") + TC_DATA_DIR);
    if (no_audio) env.push_back("PULSE_SERVER=unix:/nonexistent");
    return env;
}

// One driver process, started with an argument list (no shell), its output kept in its folder.
struct driver_run {
    fs::path dir;
    pid_t pid = -1;
};

driver_run start_driver(const std::string& window, const std::string& mode, const fs::path& dir,
                        const std::vector<std::string>& env) {
    driver_run r;
    r.dir = dir;
    fs::create_directories(dir / "game");
    std::string program = TC_EXIT_DRIVER, game = (dir / "game").string(), out = (dir / "output.txt").string();
    std::vector<char*> argv = {program.data(), const_cast<char*>(window.c_str()), const_cast<char*>(mode.c_str()),
                               const_cast<char*>("--dir"), game.data(), nullptr};
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    if (posix_spawn(&r.pid, program.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) r.pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return r;
}

// "" when the run ended with status 0 by `deadline`, else how it ended (a run still going at
// the deadline hangs, and is killed) and the end of what it printed.
std::string finish_driver(const driver_run& r, std::chrono::steady_clock::time_point deadline) {
    if (r.pid < 0) return "could not be started";
    int status = 0;
    pid_t got;
    while ((got = waitpid(r.pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ostringstream why;
    if (got == 0) {
        kill(r.pid, SIGKILL);
        waitpid(r.pid, &status, 0);
        why << "hung at its end and was killed";
    } else if (got != r.pid) {
        return "was lost";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return "";
    } else if (WIFSIGNALED(status)) {
        why << "was killed by signal " << WTERMSIG(status) << " (" << strsignal(WTERMSIG(status)) << ")";
    } else {
        why << "ended with status " << WEXITSTATUS(status);
    }
    std::ifstream in(r.dir / "output.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    why << "; its last output:";
    for (size_t i = lines.size() > 4 ? lines.size() - 4 : 0; i < lines.size(); ++i) why << "\n    " << lines[i];
    return why.str();
}

}  // namespace

TEST(CleanExit, ExitEndsTheProgramWithStatusZeroWhateverTheSoundDid) {
    struct exit_case {
        const char* window;   // the whole game, or the backend alone
        const char* mode;
        bool no_audio;
    };
    std::vector<exit_case> cases;
    for (const char* window : {"game", "bare"})
        for (const char* mode : {"silent", "playing", "finished", "broken"})
            for (bool no_audio : {false, true}) cases.push_back(exit_case{window, mode, no_audio});
    const std::string tmpl = make_temporary_folder("tc-exit");
    ASSERT_FALSE(tmpl.empty());
    fs::path root = tmpl;
    for (const exit_case& c : cases) {
        std::string what = std::string(c.window) + " " + c.mode + (c.no_audio ? ", no audio server" : "");
        SCOPED_TRACE(what);
        std::vector<std::string> env = driver_environment(c.no_audio);
        std::vector<std::string> failures;
        for (int first = 0; first < kRuns; first += kTogether) {
            std::vector<driver_run> runs;
            auto deadline = std::chrono::steady_clock::now() + kRunTime;
            for (int i = first; i < first + kTogether && i < kRuns; ++i)
                runs.push_back(start_driver(c.window, c.mode, root / ("run-" + std::to_string(i)), env));
            for (size_t k = 0; k < runs.size(); ++k) {
                std::string why = finish_driver(runs[k], deadline);
                if (!why.empty()) failures.push_back("run " + std::to_string(first + int(k) + 1) + " " + why);
                std::error_code ec;
                fs::remove_all(runs[k].dir, ec);
            }
        }
        std::string all;
        for (const std::string& f : failures) all += "\n  " + f;
        EXPECT_TRUE(failures.empty()) << failures.size() << " of " << kRuns << " runs failed:" << all;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}
