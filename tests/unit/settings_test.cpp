// The settings kept between runs: whatever state the file is in, the game starts (with the
// defaults where the file says nothing usable, one line on standard error when something was
// wrong), and what it writes back keeps the player's own lines; the sound switch is kept too,
// and with it off the game's sounds never reach the backend.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "model/random.h"
#include "persistence/autosave.h"
#include "persistence/settings.h"
#include "platform/sound.h"
#include "resources/ids.h"
#include "unprivileged.h"

namespace fs = std::filesystem;

namespace {

// The game started over the settings file `file` (the desktop game's defaults), the about box
// closed with OK; returns what it said on standard error.
std::string start_with(const std::string& file, bool mute = false) {
    testing::internal::CaptureStderr();
    ajustes_usa(file, ajustes(), mute);
    hl_install();
    city_state_reset();
    pf_set_picture_dir(std::string(TC_DATA_DIR) + "/pictures");
    hl_set_idle_hook([] { return hl_take_ok(false); });
    pf_window w = cria_janela_principal(1);
    pf_pump_pending();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(w, 0u);
    return said;
}

void command(int id) {
    pf_send_message(hmae, PF_COMMAND, uintptr_t(id), 0);
    pf_pump_pending();
}

bool checked(int id) { return (pf_menu_item_state(pf_get_menu(hmae), id) & PF_ITEM_CHECKED) != 0; }

int lines(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }

// What the game started with, as the menu shows it.
struct started {
    int level;   // the checked difficulty command
    bool coastal, sound, autosave;
};
started what_started() {
    int level = checked(CMD_BEGINNER) ? CMD_BEGINNER : checked(CMD_ADVANCED) ? CMD_ADVANCED : CMD_STANDARD;
    EXPECT_EQ(checked(CMD_SOUND), pf_sound_on());
    EXPECT_EQ(checked(CMD_COASTAL), mar == 1);
    EXPECT_EQ(level, CMD_BEGINNER + nivel);
    return started{level, mar == 1, pf_sound_on(), autosave_ligado()};
}

const char kDefaultsSoundOff[] = "[game]\ndifficulty=standard\ncoastal=false\nsound=false\nautosave=true\n";

// Every test leaves the game as the others expect it: no settings file, no autosave, a clock seed.
struct settings_reset {
    ~settings_reset() {
        hl_set_idle_hook(nullptr);
        ajustes_usa("", ajustes(), false);
        autosave_liga(false);
        pf_set_sound_on(true);
        fixa_semente(false, 0);
    }
};

struct settings_home {
    explicit settings_home(const std::string& dir) { ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1); }
    ~settings_home() { ::unsetenv("XDG_CONFIG_HOME"); }
};

}  // namespace

TEST(Settings, EveryStateOfTheFileStartsTheGameAndIsWrittenBackKeepingThePlayersLines) {
    settings_reset reset;
    struct settings_case {
        const char* what;
        // Prepares the config folder `cfg` (its settings file is cfg/settings.ini).
        std::function<void(const fs::path& cfg)> prepare;
        started want;
        const char* said;        // what standard error says (one line), "" for nothing
        int command;             // what the player changes then
        const char* written;     // the file after that, nullptr: no file written
        const char* target;      // where the bytes go, when not settings.ini itself
    } cases[] = {
        {"missing", [](const fs::path&) {}, {CMD_STANDARD, false, true, true}, "no settings in", CMD_SOUND,
         kDefaultsSoundOff, nullptr},
        {"empty", [](const fs::path& c) { write_file((c / "settings.ini").string(), ""); },
         {CMD_STANDARD, false, true, true}, "", CMD_SOUND, kDefaultsSoundOff, nullptr},
        {"binary junk",
         [](const fs::path& c) {
             write_file((c / "settings.ini").string(), std::string("\x7f" "ELF\x02\x01\0\0[game]\nsound=false\n", 27));
         },
         {CMD_STANDARD, false, true, true}, "is not a settings file", CMD_SOUND, kDefaultsSoundOff, nullptr},
        {"half a line",
         [](const fs::path& c) { write_file((c / "settings.ini").string(), "[game]\ndifficulty=advanced\ncoastal=true\nsou"); },
         {CMD_ADVANCED, true, true, true}, "half a line (line 4)", CMD_SOUND,
         "[game]\ndifficulty=advanced\ncoastal=true\nsound=false\nautosave=true\n", nullptr},
        {"half a value",
         [](const fs::path& c) { write_file((c / "settings.ini").string(), "[game]\ncoastal=true\nsound=fa"); },
         {CMD_STANDARD, true, true, true}, "ignored sound=fa (line 3)", CMD_BEGINNER,
         "[game]\ncoastal=true\nsound=true\ndifficulty=beginner\nautosave=true\n", nullptr},
        {"unknown keys and sections, CR LF line ends",
         [](const fs::path& c) {
             write_file((c / "settings.ini").string(),
                        "# my settings\r\n[game]\r\nzoom=2\r\ndifficulty=beginner\r\n\r\n[window]\r\nsound=true\r\n");
         },
         {CMD_BEGINNER, false, true, true}, "", CMD_SOUND,
         "# my settings\n[game]\nzoom=2\ndifficulty=beginner\ncoastal=false\nsound=false\nautosave=true\n\n"
         "[window]\nsound=true\n",
         nullptr},
        {"values out of range, each ignored alone",
         [](const fs::path& c) {
             write_file((c / "settings.ini").string(),
                        "[game]\ndifficulty=expert\ncoastal=yes\nsound=false\nautosave=false\n");
         },
         {CMD_STANDARD, false, false, false}, "ignored difficulty=expert (line 2), ignored coastal=yes (line 3)",
         CMD_SOUND, "[game]\ndifficulty=standard\ncoastal=false\nsound=true\nautosave=false\n", nullptr},
        {"a line that is no setting",
         [](const fs::path& c) { write_file((c / "settings.ini").string(), "[game]\nloud\nsound=false\n"); },
         {CMD_STANDARD, false, false, true}, "a line that is no setting (line 2)", CMD_ADVANCED,
         "[game]\nsound=false\ndifficulty=advanced\ncoastal=false\nautosave=true\n", nullptr},
        {"a symlink to the player's own file",
         [](const fs::path& c) {
             fs::create_directories(c / "mine");
             write_file((c / "mine" / "real.ini").string(), "[game]\ncoastal=true\n");
             fs::create_symlink("mine/real.ini", c / "settings.ini");
         },
         {CMD_STANDARD, true, true, true}, "", CMD_SOUND,
         "[game]\ncoastal=true\ndifficulty=standard\nsound=false\nautosave=true\n", "mine/real.ini"},
        {"a leftover of a rewrite cut short beside it",
         [](const fs::path& c) {
             fs::path left = c / ".settings.ini.Ab12Cd";
             write_file(left.string(), "[game]\nsound=fal");
             fs::permissions(left, fs::perms::owner_read | fs::perms::owner_write);
             fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::minutes(5));
         },
         {CMD_STANDARD, false, true, true}, "no settings in", CMD_SOUND, kDefaultsSoundOff, nullptr},
        {"a folder, not a file",
         [](const fs::path& c) { fs::create_directories(c / "settings.ini"); },
         {CMD_STANDARD, false, true, true}, "cannot read the settings", CMD_SOUND, nullptr, nullptr},
    };
    for (const settings_case& c : cases) {
        SCOPED_TRACE(c.what);
        temp_dir d;
        settings_home home(d.path());
        fs::path cfg = fs::path(d.path()) / "terracidadela";
        if (std::string(c.what) != "missing") fs::create_directories(cfg);
        c.prepare(cfg);
        EXPECT_EQ(arquivo_ajustes_padrao(), (cfg / "settings.ini").string());
        std::string said = start_with(arquivo_ajustes_padrao());
        if (*c.said) {
            EXPECT_EQ(lines(said), 1) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
        started s = what_started();
        EXPECT_EQ(s.level, c.want.level);
        EXPECT_EQ(s.coastal, c.want.coastal);
        EXPECT_EQ(s.sound, c.want.sound);
        EXPECT_EQ(s.autosave, c.want.autosave);

        testing::internal::CaptureStderr();
        command(c.command);
        said = testing::internal::GetCapturedStderr();
        fs::path target = cfg / (c.target ? c.target : "settings.ini");
        if (c.written) {
            EXPECT_EQ(said, "");
            EXPECT_EQ(read_file(target.string()), c.written);
            if (c.target) {
                EXPECT_TRUE(fs::is_symlink(cfg / "settings.ini"));
            }
        } else {
            EXPECT_EQ(lines(said), 1) << said;
            EXPECT_NE(said.find("cannot write the settings"), std::string::npos) << said;
        }
        // Nothing but the file (and the player's own) is left in the folder.
        for (const auto& e : fs::recursive_directory_iterator(cfg))
            EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
        hl_set_idle_hook(nullptr);
    }
}

// A config folder the player may not write in: the game starts all the same and says, once,
// that it cannot keep the change.
TEST(Settings, AReadOnlyConfigFolderStartsTheGameAndRefusesTheWriteInOneLine) {
    settings_reset reset;
    temp_dir d;
    settings_home home(d.path());
    fs::path cfg = fs::path(d.path()) / "terracidadela";
    fs::create_directories(cfg);
    ::chmod(cfg.c_str(), 0555);
    player_run r = as_player(d.path(), [&] {
        std::string said = start_with(arquivo_ajustes_padrao());
        testing::internal::CaptureStderr();
        command(CMD_ADVANCED);
        return said + "|" + testing::internal::GetCapturedStderr() + "|" + (checked(CMD_ADVANCED) ? "advanced" : "");
    });
    ::chmod(cfg.c_str(), 0755);
    if (r.cannot) GTEST_SKIP() << r.why;
    ASSERT_TRUE(r.ran) << r.why;
    size_t bar1 = r.answer.find('|'), bar2 = r.answer.find('|', bar1 + 1);
    std::string at_start = r.answer.substr(0, bar1), at_write = r.answer.substr(bar1 + 1, bar2 - bar1 - 1);
    EXPECT_EQ(lines(at_start), 1) << at_start;
    EXPECT_NE(at_start.find("no settings in"), std::string::npos) << at_start;
    EXPECT_EQ(lines(at_write), 1) << at_write;
    EXPECT_NE(at_write.find("cannot write the settings to " + (cfg / "settings.ini").string()), std::string::npos)
        << at_write;
    EXPECT_EQ(r.answer.substr(bar2 + 1), "advanced");   // the game goes on with the choice
    EXPECT_FALSE(fs::exists(cfg / "settings.ini"));
}

// With the switch off a whole session (a city, a build, a refusal, a save's box) reaches the
// backend's sound calls not once, the game going exactly as with sound; the switch is kept in
// the settings file, so the next start is silent too until the player turns it back on.
TEST(Settings, TheSoundSwitchSilencesTheBackendAndSurvivesARestart) {
    settings_reset reset;
    temp_dir d;
    fixa_semente(true, 18);
    std::string file = d.path() + "/settings.ini";
    // A session's events, each muted sound written as the sound it stands for; and how many
    // sounds reached the backend.
    struct heard {
        std::vector<std::string> events;
        int played = 0, muted = 0;
    };
    auto session = [] {
        hl_clear_events();
        command(CMD_CITY_10);
        command(CMD_ROAD);
        pf_send_message(hmae, PF_LBUTTONDOWN, 0, pf_pack(5, 150));    // the entrance, west edge
        pf_send_message(hmae, PF_LBUTTONDOWN, 0, pf_pack(555, 355));  // no road next to it: refused
        pf_pump_pending();
        heard h;
        for (std::string e : hl_events()) {
            if (e.rfind("sound muted ", 0) == 0) {
                ++h.muted;
                e = "sound " + e.substr(12);
            } else if (e.rfind("sound ", 0) == 0 && e != "sound stop") {
                ++h.played;
            }
            if (e.rfind("dialog 608 ", 0) != 0) h.events.push_back(e);   // the tool bar, open or not yet
        }
        return h;
    };
    start_with(file);
    heard loud = session();
    ASSERT_GE(loud.played, 2);   // the road's and the refusal's
    EXPECT_EQ(loud.muted, 0);
    command(CMD_SOUND);
    EXPECT_FALSE(checked(CMD_SOUND));
    heard quiet = session();
    EXPECT_EQ(quiet.played, 0);
    EXPECT_EQ(quiet.muted, loud.played);
    EXPECT_EQ(quiet.events, loud.events);   // nothing else changed
    hl_set_idle_hook(nullptr);

    // The next run starts silent; --mute silences a run without changing the file.
    start_with(file);
    EXPECT_FALSE(checked(CMD_SOUND));
    EXPECT_EQ(session().played, 0);
    command(CMD_SOUND);
    EXPECT_NE(read_file(file).find("sound=true\n"), std::string::npos);
    hl_set_idle_hook(nullptr);
    start_with(file, true);
    EXPECT_FALSE(checked(CMD_SOUND));
    EXPECT_EQ(session().played, 0);
    command(CMD_ADVANCED);
    EXPECT_EQ(read_file(file), "[game]\ndifficulty=advanced\ncoastal=false\nsound=true\nautosave=true\n");
}
