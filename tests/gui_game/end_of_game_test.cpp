// The desktop game made to end from outside keeps the city for Continue first: SIGTERM, SIGHUP
// and SIGINT write the autosave and then end the program as the signal would (its usual
// status); a second signal while that save runs ends it at once; a display that goes away
// (the X server killed) ends it with status 1, the city kept.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "tests/temporary_folder.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

fs::path temporary_root() { return make_temporary_folder("tc-end"); }

// Starts a program with an argument list (no shell), with these variables set for it, its
// output to `out`.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& variables, const fs::path& out) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& v : variables) putenv(const_cast<char*>(v.c_str()));
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int none = open("/dev/null", O_RDONLY);
    if (fd < 0 || none < 0 || dup2(none, 0) < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(127);
    execv(args[0].c_str(), argv.data());
    _exit(127);
}

bool wait_for(const std::function<bool()>& done, milliseconds limit) {
    auto end = steady_clock::now() + limit;
    while (!done()) {
        if (steady_clock::now() > end) return false;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
}

// Waits for the process's end (killing it after `limit`); its wait status, -1 when it hung.
int finish(pid_t pid, milliseconds limit) {
    int status = 0;
    if (wait_for([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit)) return status;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

bool whole_city(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str().rfind("*TerraCidadela*\r\n", 0) == 0 && s.str().size() > 1000;
}

// One run of the driver with a fresh game directory and state folder.
struct game_run {
    fs::path root;
    pid_t pid = -1;
    fs::path autosave() const { return root / "state" / "terracidadela" / "autosave.cid"; }
    std::string output() const {
        std::ifstream in(root / "output.txt");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

game_run start_game(const fs::path& root, std::vector<std::string> env) {
    game_run r;
    r.root = root;
    fs::create_directories(root / "game");
    env.push_back("XDG_STATE_HOME=" + (root / "state").string());
    env.push_back(std::string("TERRACIDADELA_DATA=") + TC_DATA_DIR);
    r.pid = spawn({TC_END_DRIVER, "--dir", (root / "game").string()}, env, root / "output.txt");
    return r;
}

bool ready(const game_run& r) {
    return wait_for([&] { return fs::exists(r.root / "game" / "ready"); }, milliseconds(30000));
}

}  // namespace

TEST(EndOfGame, EachSignalKeepsTheCityThenEndsAsThatSignalWould) {
    fs::path root = temporary_root();
    ASSERT_FALSE(root.empty());
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        game_run r = start_game(root / std::to_string(sig), {"QT_QPA_PLATFORM=offscreen"});
        ASSERT_GT(r.pid, 0);
        ASSERT_TRUE(ready(r)) << r.output();
        EXPECT_FALSE(fs::exists(r.autosave()));
        kill(r.pid, sig);
        int status = finish(r.pid, milliseconds(20000));
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status << ": " << r.output();
        EXPECT_TRUE(whole_city(r.autosave())) << r.output();
    }
    fs::remove_all(root);
}

// The state folder held locked by another game: the autosave waits for it, and a second
// signal meanwhile ends the game at once, with nothing half-written.
TEST(EndOfGame, ASecondSignalDuringTheSaveEndsAtOnce) {
    fs::path root = temporary_root();
    ASSERT_FALSE(root.empty());
    game_run r = start_game(root, {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_GT(r.pid, 0);
    ASSERT_TRUE(ready(r)) << r.output();
    fs::create_directories(root / "state" / "terracidadela");
    int lock = open((root / "state" / "terracidadela").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    kill(r.pid, SIGTERM);
    std::this_thread::sleep_for(milliseconds(500));
    int status = 0;
    EXPECT_EQ(waitpid(r.pid, &status, WNOHANG), 0) << "the first signal waits for the save";
    kill(r.pid, SIGTERM);
    status = finish(r.pid, milliseconds(3000));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status << ": " << r.output();
    close(lock);
    EXPECT_FALSE(fs::exists(r.autosave()));
    for (const auto& e : fs::directory_iterator(root / "state" / "terracidadela")) ADD_FAILURE() << e.path();
    fs::remove_all(root);
}

// The display server killed under the game: Qt ends the program (status 1), the city kept.
TEST(EndOfGame, ALostDisplayKeepsTheCity) {
    const char* xvfb = "/usr/bin/Xvfb";
    if (access(xvfb, X_OK) != 0) GTEST_SKIP() << "no Xvfb on this machine to take away";
    fs::path root = temporary_root();
    ASSERT_FALSE(root.empty());
    // The server picks a free display itself and writes its number once it accepts clients: a
    // number of our own could be taken, or be a socket left behind by a server killed earlier.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    pid_t server = spawn({xvfb, "-displayfd", std::to_string(ends[1]), "-nolisten", "tcp", "-screen", "0", "1024x768x24"},
                         {}, root / "xvfb.txt");
    close(ends[1]);
    ASSERT_GT(server, 0);
    std::string number;
    pollfd p{ends[0], POLLIN, 0};
    char c = 0;
    while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) == 1 && read(ends[0], &c, 1) == 1) number += c;
    close(ends[0]);
    ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb said no display";
    number.pop_back();
    std::string display = ":" + number;
    game_run r = start_game(root / "game-run", {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display});
    ASSERT_GT(r.pid, 0);
    bool up = ready(r);
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    // A killed server leaves its socket and lock behind.
    std::error_code ignored;
    fs::remove("/tmp/.X11-unix/X" + number, ignored);
    fs::remove("/tmp/.X" + number + "-lock", ignored);
    ASSERT_TRUE(up) << r.output();
    int status = finish(r.pid, milliseconds(20000));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status << ": " << r.output();
    EXPECT_TRUE(whole_city(r.autosave())) << r.output();
    fs::remove_all(root);
}
