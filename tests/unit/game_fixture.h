// A started game on the headless backend, for tests: the main window exists, the about box
// was closed with OK and every OK box is taken. Tests drive it and read back what it did.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include "tests/temporary_folder.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/headless/headless.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "shell/main_window.h"

// What a modal dialog showed: its template, caption, place and the texts of its numbered controls.
struct dialog_shown {
    int resource = 0;
    std::string caption;
    pf_rect rect;
    std::map<int, std::string> texts;
};
inline dialog_shown read_dialog(pf_window d) {
    dialog_shown s;
    s.resource = pf_dialog_resource_of(d);
    s.caption = pf_window_text(d);
    s.rect = pf_window_rect(d);
    for (int i = 0; i < pf_control_count(d); ++i) {
        pf_control_view v = pf_control_at(d, i);
        if (v.t.id > 0) s.texts[v.t.id] = v.text;
    }
    return s;
}

// Writes beyond `bytes` fail (EFBIG) while it lives: a full disk, for a test run as any user.
struct file_size_limit {
    rlimit old;
    void (*old_handler)(int);
    explicit file_size_limit(rlim_t bytes) {
        old_handler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit l = old;
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~file_size_limit() {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, old_handler);
    }
};

// A file's bytes, and a file written with these bytes.
inline std::string read_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
inline void write_file(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A fresh, empty working directory for one test (removed afterwards).
class temp_dir {
public:
    temp_dir() {
        const std::string tmpl = make_temporary_folder("tc-test");
        path_ = tmpl;
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~temp_dir() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    // Copies an installed game file (records, sounds) into the directory.
    void add_game_file(const std::string& name) const {
        std::filesystem::copy_file(std::string(TC_DATA_DIR) + "/game/" + name, path_ + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::string path_;
    std::filesystem::path old_;
};

struct game_fixture : ::testing::Test {
    temp_dir dir;

    // Called by SetUp; a test class may override to prepare files before the start.
    virtual void before_start() {}

    void SetUp() override {
        // The player's own autosaves stay out of the tests: a state folder of the test's own.
        if (const char* s = std::getenv("XDG_STATE_HOME")) saved_state_ = s;
        else saved_state_.reset();
        ::setenv("XDG_STATE_HOME", (dir.path() + "/state").c_str(), 1);
        hl_install();
        city_state_reset();
        pf_set_picture_dir(std::string(TC_DATA_DIR) + "/pictures");
        before_start();
        // Start-up: OK boxes take OK, the about box is closed with OK.
        hl_set_idle_hook([] { return hl_take_ok(false); });
        ASSERT_NE(cria_janela_principal(1), 0u);
        pump();
    }

    void TearDown() override {
        hl_set_idle_hook(nullptr);
        if (saved_state_) ::setenv("XDG_STATE_HOME", saved_state_->c_str(), 1);
        else ::unsetenv("XDG_STATE_HOME");
    }
    std::optional<std::string> saved_state_;

    static void pump() { pf_pump_pending(); }
    static void command(int id) {
        pf_send_message(hmae, PF_COMMAND, uintptr_t(id), 0);
        pump();
    }
    static pf_menu menu() { return pf_get_menu(hmae); }
    static bool grayed(int id) { return (pf_menu_item_state(menu(), id) & PF_ITEM_GRAYED) != 0; }
    static bool checked(int id) { return (pf_menu_item_state(menu(), id) & PF_ITEM_CHECKED) != 0; }
    static const pf_image& screen() { return *pf_framebuffer(hmae); }
    static uint32_t pixel(int x, int y) { return screen().at(x, y); }
};
