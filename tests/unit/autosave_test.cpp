// Autosave and continue: the city being played is kept in the state folder at an exit, a
// window close, the session's end and a year's end, byte for byte as a save would write it,
// three generations deep; a failing folder leaves the game and the city alone; --continue
// takes the newest readable generation or says why it cannot.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "persistence/autosave.h"
#include "persistence/city_file.h"
#include "resources/ids.h"
#include "shell/batch.h"
#include "shell/launcher.h"

namespace {

bool exists(const std::string& file) {
    struct stat st;
    return ::lstat(file.c_str(), &st) == 0;
}

// The state folder of one test, inside its temporary directory.
struct state_home {
    std::string old;
    bool had = false;
    explicit state_home(const std::string& dir) {
        if (const char* o = std::getenv("XDG_STATE_HOME")) {
            old = o;
            had = true;
        }
        ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
    }
    ~state_home() {
        if (had)
            ::setenv("XDG_STATE_HOME", old.c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
};

// A 10x10 city whose money tells it apart, as the file stores it.
std::string city_bytes(float money) {
    cidade_salva c;
    c.TAMX = 10;
    c.dinheiro = money;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) c.matriz[x][y] = 100;
    c.matriz[3][0] = 101;
    c.estx = 3;
    c.esty = 0;
    return bytes_cidade(c);
}

// A started game with autosave on and its state folder in the test's directory.
struct Autosave : game_fixture {
    std::unique_ptr<state_home> home;
    std::string state;

    void before_start() override {
        state = dir.path() + "/state";
        home.reset();   // a test that starts again restores the variable first
        home = std::make_unique<state_home>(state);
        autosave_liga(true);
        dir.add_game_file("terrav40.rec");
        dir.add_game_file("terrav10.rec");
    }
    void TearDown() override {
        autosave_liga(false);
        pede_continuacao(false);
        hl_set_viewer(true);
        game_fixture::TearDown();
        home.reset();
    }
    std::string gen(int g) const { return arquivo_autosave(g); }
    // A new 40x40 city with a road and some money of its own, being played.
    static void play_a_city(float money = 777.25f) {
        command(CMD_CITY_40);
        dinheiro = money;
        matriz[5][0] = 101;
        ano = 2;
    }
    static bool has_message() {
        for (const std::string& e : hl_events())
            if (e.rfind("message", 0) == 0) return true;
        return false;
    }
};

}  // namespace

TEST_F(Autosave, TheFolderFollowsXdgStateHome) {
    EXPECT_EQ(pasta_autosave(), state + "/terracidadela");
    EXPECT_EQ(gen(0), state + "/terracidadela/autosave.cid");
    EXPECT_EQ(gen(2), state + "/terracidadela/autosave.2.cid");
    ::setenv("XDG_STATE_HOME", "relative/state", 1);
    std::string home_dir = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (!home_dir.empty() && home_dir[0] == '/') {
        EXPECT_EQ(pasta_autosave(), home_dir + "/.local/state/terracidadela");
    }
}

// However the game ends, the autosave holds exactly what "Save city" writes for the city.
struct ending_case {
    const char* name;
    std::function<void()> end;
};

TEST_F(Autosave, EveryWayOfEndingKeepsTheCityAsASaveWould) {
    const ending_case cases[] = {
        {"Exit", [] { command(CMD_EXIT); }},
        {"window closed", [] {
             pf_send_message(hmae, PF_CLOSE, 0, 0);
             pump();
         }},
        {"session ends", [] {
             hl_end_session();
             pf_msg m;
             EXPECT_FALSE(pf_get_message(&m));   // the loop ends
         }},
    };
    for (const ending_case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();   // a fresh game for each ending
        play_a_city();
        salva_var(dir.path() + "/saved.cid");
        std::string saved = read_file(dir.path() + "/saved.cid");
        ASSERT_FALSE(saved.empty());
        c.end();
        EXPECT_EQ(read_file(gen(0)), saved);
        // Nothing new shows up in the game directory: the file dialog lists the same files.
        EXPECT_FALSE(exists(dir.path() + "/autosave.cid"));
        std::remove((dir.path() + "/saved.cid").c_str());
        std::filesystem::remove_all(state);
    }
}

TEST_F(Autosave, AYearThatPassedIsKeptAfterTheBudget) {
    command(CMD_CITY_10);   // an empty city passes every requirement
    dinheiro = 300.0f;
    command(CMD_PASS_YEAR);
    ASSERT_EQ(ano, 1);
    ASSERT_TRUE(exists(gen(0)));
    std::string kept = read_file(gen(0));
    salva_var(dir.path() + "/saved.cid");
    EXPECT_EQ(kept, read_file(dir.path() + "/saved.cid"));
    // The file is the city after the budget: its year and its cash.
    cidade_salva c;
    ASSERT_EQ(le_cidade_de(kept, false, &c), leitura_cidade::ok);
    EXPECT_EQ(c.ano, 1);
    EXPECT_FLOAT_EQ(c.dinheiro, dinheiro);

    // A year the requirements stop writes nothing.
    std::filesystem::remove_all(state);
    matriz[2][2] = 122;   // a school with no road
    escolas = 1;
    command(CMD_PASS_YEAR);
    EXPECT_EQ(ano, 1);
    EXPECT_FALSE(exists(gen(0)));
}

TEST_F(Autosave, GenerationsMoveDownAndTheOldestGoes) {
    play_a_city();
    const float moneys[] = {1.0f, 2.0f, 3.0f, 4.0f};
    for (float m : moneys) {
        dinheiro = m;
        ASSERT_TRUE(grava_autosave());
    }
    auto money_of = [](const std::string& file) {
        cidade_salva c;
        EXPECT_EQ(le_cidade_de(read_file(file), false, &c), leitura_cidade::ok) << file;
        return c.dinheiro;
    };
    EXPECT_FLOAT_EQ(money_of(gen(0)), 4.0f);
    EXPECT_FLOAT_EQ(money_of(gen(1)), 3.0f);
    EXPECT_FLOAT_EQ(money_of(gen(2)), 2.0f);
    EXPECT_FALSE(exists(pasta_autosave() + "/autosave.3.cid"));
    // The same city again (an exit right after a year's end) moves nothing.
    ASSERT_TRUE(grava_autosave());
    EXPECT_FLOAT_EQ(money_of(gen(1)), 3.0f);
    // No temporary file is left behind: three generations, each with its history.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(pasta_autosave())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 6);
}

// Only a city being played is kept: not the sample on show, not a lost game, not with
// autosave off (batch mode).
TEST_F(Autosave, OnlyACityBeingPlayedIsKept) {
    EXPECT_FALSE(cidade_em_jogo());   // start-up: nothing, or the sample, on show
    EXPECT_FALSE(grava_autosave());
    play_a_city();
    EXPECT_TRUE(cidade_em_jogo());
    autosave_liga(false);
    EXPECT_FALSE(grava_autosave());
    autosave_liga(true);
    // The game-over path grays the game's items: the city is no longer played.
    comandos_da_cidade(false);
    EXPECT_FALSE(cidade_em_jogo());
    command(CMD_EXIT);
    EXPECT_FALSE(exists(gen(0)));
}

// A folder that cannot be made, a full disk, a read-only folder: the game goes on, the city in
// memory is what it was, the previous generation is still whole, and the failure is told once
// a run, at a year's end, with its reason.
struct failing_folder {
    const char* name;
    std::function<void(const std::string& state)> make;   // breaks the state folder
    bool needs_non_root;
};

TEST_F(Autosave, AFolderThatFailsLeavesTheGameAndTheCityAlone) {
    const failing_folder cases[] = {
        {"folder under a plain file", [](const std::string& s) {
             write_file(s + "/file", "x");
             ::setenv("XDG_STATE_HOME", (s + "/file/state").c_str(), 1);
         }, false},
        {"disk full", [](const std::string&) {}, false},
        {"read-only folder", [](const std::string&) { ::chmod(pasta_autosave().c_str(), 0500); }, true},
    };
    for (const failing_folder& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needs_non_root && ::geteuid() == 0) continue;   // root writes anywhere
        SetUp();
        play_a_city(10.0f);
        ASSERT_TRUE(grava_autosave());
        std::string before_file = read_file(gen(0));
        dinheiro = 20.0f;
        c.make(state);
        std::string status = pf_menu_item_text(menu(), CMD_STATUS);
        std::string city = bytes_cidade(cidade_atual());
        int names = counter;
        hl_clear_events();
        {
            std::unique_ptr<file_size_limit> full;
            if (std::string(c.name) == "disk full") full = std::make_unique<file_size_limit>(1000);
            EXPECT_FALSE(grava_autosave());
            EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS), status);
            EXPECT_EQ(bytes_cidade(cidade_atual()), city);
            EXPECT_EQ(counter, names);
            // At a year's end the game goes on as if nothing happened.
            command(CMD_CITY_10);
            command(CMD_PASS_YEAR);
            EXPECT_EQ(ano, 1);
            EXPECT_TRUE(pf_is_window(hmae));
            EXPECT_FALSE(grayed(CMD_SAVE));
            command(CMD_PASS_YEAR);   // told once a run, not at every year
        }
        std::vector<std::string> messages;
        for (const std::string& e : hl_events())
            if (e.rfind("message", 0) == 0) messages.push_back(e);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind("message \"TerraCidadela\" \"Your city could not be kept for Continue: ", 0), 0u)
            << messages[0];
        ::setenv("XDG_STATE_HOME", state.c_str(), 1);
        ::chmod(pasta_autosave().c_str(), 0700);
        EXPECT_EQ(read_file(gen(0)), before_file);   // the older city is still whole
        EXPECT_FALSE(exists(gen(1)));
        std::filesystem::remove_all(state);
    }
}

// A failed save at an exit is told before the window goes, with its reason: the player may go
// back to the game (nothing changed) or end it anyway, which ends as always.
TEST_F(Autosave, AFailedAutosaveAtExitIsToldAndThePlayerMayGoBack) {
    play_a_city(55.5f);
    write_file(state, "not a folder");   // the state folder cannot be made
    std::string status = pf_menu_item_text(menu(), CMD_STATUS);
    std::string city = bytes_cidade(cidade_atual());
    const std::string box = "message \"TerraCidadela\" \"Your city could not be kept for Continue: the folder " +
                            pasta_autosave() + " cannot be made (Not a directory). Exit anyway?\" yesno";
    hl_clear_events();
    hl_queue_answer(PF_ID_NO);
    command(CMD_EXIT);
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"sound ding.wav", box, "answer no"}));
    EXPECT_FALSE(pf_quit_posted());
    EXPECT_FALSE(grayed(CMD_SAVE)) << "back in the game";
    hl_clear_events();
    hl_queue_answer(PF_ID_YES);
    command(CMD_EXIT);
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"sound ding.wav", box, "answer yes", "sound stop"}));
    EXPECT_TRUE(pf_quit_posted());
    EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS), status);
    EXPECT_EQ(bytes_cidade(cidade_atual()), city);
}

// --continue, with the generations a test lays down before the start.
struct continue_case {
    const char* name;
    std::vector<std::string> gens;   // contents of autosave.cid, .1, .2 ("" absent)
    std::string message;             // said at start-up, "" none
    float money;                     // of the city loaded; < 0 none loaded
};

// The case's name stands for it in test names and messages (not its bytes, which hold addresses).
void PrintTo(const continue_case& c, std::ostream* os) { *os << c.name; }

struct Continue : Autosave, ::testing::WithParamInterface<continue_case> {
    void before_start() override {
        Autosave::before_start();
        std::filesystem::create_directories(state + "/terracidadela");
        const auto& gens = GetParam().gens;
        for (size_t g = 0; g < gens.size(); ++g)
            if (!gens[g].empty()) write_file(arquivo_autosave(int(g)), gens[g]);
        pede_continuacao(true);
    }
};

TEST_P(Continue, TakesTheNewestReadableGenerationOrSaysWhy) {
    const continue_case& c = GetParam();
    std::vector<std::string> messages;
    for (const std::string& e : hl_events())
        if (e.rfind("message", 0) == 0) messages.push_back(e);
    if (c.message.empty()) {
        EXPECT_TRUE(messages.empty()) << messages.front();
    } else {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "message \"TerraCidadela\" " + hl_quote(c.message) + " ok");
    }
    // The about box came first, as at every start.
    ASSERT_FALSE(hl_events().empty());
    EXPECT_EQ(hl_events()[0], "dialog 604 \"About TerraCidadela 2.1 ...\"");
    if (c.money < 0) {
        EXPECT_TRUE(grayed(CMD_SAVE));
        EXPECT_EQ(hDlgBarra, 0u);
        return;
    }
    // Loaded as the file dialog loads: menus enabled, tool bar open, walk and traffic.
    EXPECT_FLOAT_EQ(dinheiro, c.money);
    EXPECT_EQ(TAMX, 10);
    EXPECT_FALSE(grayed(CMD_SAVE));
    EXPECT_FALSE(grayed(CMD_PASS_YEAR));
    EXPECT_FALSE(grayed(CMD_ROAD));
    EXPECT_NE(hDlgBarra, 0u);
    EXPECT_TRUE(grayed(CMD_TOOLS_BAR));
    EXPECT_GT(ult_ordem, 0);
    EXPECT_TRUE(pf_timer_running(hmae, 1));
    EXPECT_EQ(blocox, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Generations, Continue,
    ::testing::Values(
        continue_case{"none", {}, "There is no saved game to continue.", -1},
        continue_case{"one good", {city_bytes(42.0f)}, "", 42.0f},
        continue_case{"newest damaged, older good", {"*TerraCidadela*\r\n0.0", city_bytes(17.0f), city_bytes(9.0f)},
                      "", 17.0f},
        continue_case{"only a damaged one", {"", "garbage, not a city"},
                      "This is not a valid TerraCidadela city file", -1}),
    [](const ::testing::TestParamInfo<continue_case>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Batch mode: no autosave unless the script asks; --continue works under a script too.
TEST(AutosaveBatch, AScriptKeepsTheCityOnlyWhenItAsks) {
    temp_dir dir;
    dir.add_game_file("terrav40.rec");
    dir.add_game_file("terrav10.rec");
    state_home home(dir.path() + "/state");
    for (bool ask : {false, true}) {
        SCOPED_TRACE(ask);
        std::filesystem::remove_all(dir.path() + "/state");
        autosave_liga(false);
        std::istringstream script(std::string("press 1\nseed 5\nmenu 412\n") + (ask ? "autosave on\n" : ""));
        std::ostringstream out, err;
        EXPECT_EQ(roda_script(script, out, err), 0) << err.str();
        EXPECT_EQ(exists(arquivo_autosave(0)), ask);
    }
    // The next run continues that city.
    autosave_liga(false);
    pede_continuacao(true);
    std::istringstream script("press 1\nmenustate 427\nmenustate 429\nstatus\n");
    std::ostringstream out, err;
    EXPECT_EQ(roda_script(script, out, err), 0) << err.str();
    pede_continuacao(false);
    EXPECT_NE(out.str().find("menustate 427 enabled"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("menustate 429 grayed"), std::string::npos) << out.str();   // the tool bar is open
    EXPECT_EQ(out.str().find("message"), std::string::npos) << out.str();
}

// The state folder holds the player's cities: the autosave makes it, and each parent it has to
// make, private to the player whatever the umask lets through.
TEST_F(Autosave, TheStateFolderIsMadePrivate) {
    mode_t old_mask = ::umask(022);
    play_a_city();
    bool kept = grava_autosave();
    ::umask(old_mask);
    ASSERT_TRUE(kept);
    for (const std::string& folder : {state, state + "/terracidadela"}) {
        struct stat st;
        ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 07777, 0700u) << folder;
    }
}

// With nothing to continue, or nothing readable, the start says why and then goes on as a
// plain start does: the installed sample shown, and renamed as at a first start.
struct ContinueWithNothing : Autosave, ::testing::WithParamInterface<continue_case> {
    std::string sample = read_file(std::string(TC_DATA_DIR) + "/game/abert.cid");
    void before_start() override {
        Autosave::before_start();
        std::filesystem::create_directories(state + "/terracidadela");
        const auto& gens = GetParam().gens;
        for (size_t g = 0; g < gens.size(); ++g) write_file(arquivo_autosave(int(g)), gens[g]);
        write_file(dir.path() + "/abert.cid", sample);
        pede_continuacao(true);
    }
};

TEST_P(ContinueWithNothing, ShowsTheSampleAsAPlainStartDoes) {
    ASSERT_FALSE(sample.empty());
    std::vector<std::string> messages;
    for (const std::string& e : hl_events())
        if (e.rfind("message", 0) == 0) messages.push_back(e);
    EXPECT_EQ(messages, std::vector<std::string>{"message \"TerraCidadela\" " + hl_quote(GetParam().message) + " ok"});
    EXPECT_TRUE(bytes_cidade(cidade_atual()) == sample) << "the city shown is not the sample";
    EXPECT_TRUE(grayed(CMD_SAVE)) << "the sample is on show, not in play";
    EXPECT_EQ(hDlgBarra, 0u);
    EXPECT_TRUE(pf_timer_running(hmae, 1)) << "the sample's traffic runs";
    EXPECT_FALSE(exists(dir.path() + "/abert.cid"));
    EXPECT_TRUE(read_file(dir.path() + "/sample.cid") == sample) << "sample.cid is not the sample";
}

INSTANTIATE_TEST_SUITE_P(
    Generations, ContinueWithNothing,
    ::testing::Values(continue_case{"none", {}, "There is no saved game to continue.", -1},
                      continue_case{"only_damaged_ones", {"", "garbage, not a city"},
                                    "This is not a valid TerraCidadela city file", -1}),
    [](const ::testing::TestParamInfo<continue_case>& i) { return std::string(i.param.name); });

namespace {

// A start of the game as the launcher makes it, in `dir` with a batch script; what it printed.
std::string start_game(const std::string& dir, const std::string& script, bool continuing) {
    write_file(dir + "/start.script", script);
    std::string program = "terracidadela", batch = "--batch", file = dir + "/start.script", d = "--dir",
                cont = "--continue";
    std::vector<char*> argv = {program.data(), batch.data(), file.data(), d.data(), const_cast<char*>(dir.c_str())};
    if (continuing) argv.push_back(cont.data());
    argv.push_back(nullptr);
    ::setenv("TERRACIDADELA_DATA", TC_DATA_DIR, 1);
    std::ostringstream out;
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    terracidadela_main(int(argv.size()) - 1, argv.data(), nullptr);
    std::cout.rdbuf(old);
    pede_continuacao(false);
    return out.str();
}

float money_in(const std::string& file) {
    cidade_salva c;
    return le_cidade_de(read_file(file), false, &c) == leitura_cidade::ok ? c.dinheiro : -1.0f;
}

// Last changed `seconds` ago.
void age_file(const std::string& file, int seconds) {
    timespec t[2];
    t[0].tv_sec = t[1].tv_sec = std::time(nullptr) - seconds;
    t[0].tv_nsec = t[1].tv_nsec = 0;
    ::utimensat(AT_FDCWD, file.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

}  // namespace

// A kill between the writes of an autosave leaves the new city whole under its temporary name:
// the next start takes it as the newest generation (the two before it move down) and
// --continue loads it; a temporary cut short by the kill is cleaned away as in the game folder.
TEST(AutosaveAfterAKill, TheNewestWholeCityIsNeverStrandedAndLeftoversGo) {
    temp_dir dir;
    dir.add_game_file("terrav40.rec");
    dir.add_game_file("terrav10.rec");
    state_home home(dir.path() + "/state");
    std::filesystem::create_directories(pasta_autosave());
    write_file(arquivo_autosave(0), city_bytes(2.0f));
    write_file(arquivo_autosave(1), city_bytes(1.0f));
    const std::string whole = pasta_autosave() + "/.autosave.cid.Ab12Cd";
    const std::string cut = pasta_autosave() + "/.autosave.cid.Zz99zz";
    write_file(whole, city_bytes(3.0f));
    write_file(cut, city_bytes(4.0f).substr(0, 300));
    for (const std::string& f : {arquivo_autosave(1), arquivo_autosave(0), whole, cut}) age_file(f, 120);
    age_file(whole, 100);   // written after the generations

    std::string out = start_game(dir.path(), "press 1\nstatus\n", true);
    EXPECT_NE(out.find("D$ 3.00 -"), std::string::npos) << out;
    EXPECT_FLOAT_EQ(money_in(arquivo_autosave(0)), 3.0f);
    EXPECT_FLOAT_EQ(money_in(arquivo_autosave(1)), 2.0f);
    EXPECT_FLOAT_EQ(money_in(arquivo_autosave(2)), 1.0f);
    EXPECT_FALSE(exists(whole));
    EXPECT_FALSE(exists(cut));
}

// A damaged newest generation (cut, empty, a folder, a pipe) is never moved down into the
// generations: the next autosave sets it aside once, under a name that says so, and the good
// older generations stay.
TEST_F(Autosave, ADamagedGenerationIsSetAsideAndTheGoodOnesStay) {
    struct damage {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"cut", [](const std::string& f) { write_file(f, city_bytes(9.0f).substr(0, 500)); }},
        {"empty", [](const std::string& f) { write_file(f, ""); }},
        {"a folder", [](const std::string& f) { std::filesystem::create_directory(f); }},
        {"a pipe", [](const std::string& f) { ::mkfifo(f.c_str(), 0600); }},
    };
    for (const damage& k : cases) {
        SCOPED_TRACE(k.name);
        std::filesystem::remove_all(pasta_autosave());
        std::filesystem::create_directories(pasta_autosave());
        write_file(arquivo_autosave(1), city_bytes(1.0f));
        write_file(arquivo_autosave(2), city_bytes(0.5f));
        k.make(arquivo_autosave(0));
        play_a_city(7.0f);
        ASSERT_TRUE(grava_autosave());
        EXPECT_FLOAT_EQ(money_in(arquivo_autosave(0)), 7.0f);
        EXPECT_FLOAT_EQ(money_in(arquivo_autosave(1)), 1.0f);
        EXPECT_FLOAT_EQ(money_in(arquivo_autosave(2)), 0.5f);
        EXPECT_TRUE(exists(pasta_autosave() + "/autosave.damaged.cid"));
        dinheiro = 8.0f;
        ASSERT_TRUE(grava_autosave());
        EXPECT_FLOAT_EQ(money_in(arquivo_autosave(1)), 7.0f);
        EXPECT_FLOAT_EQ(money_in(arquivo_autosave(2)), 1.0f);
    }
}

// Two games autosaving into one state folder at once: every generation stays whole, none goes
// missing at any moment, and no temporary is left.
TEST_F(Autosave, TwoGamesAtOnceNeverLoseAGeneration) {
    constexpr int kSaves = 60;
    play_a_city();
    std::vector<pid_t> games;
    for (int g = 0; g < 2; ++g) {
        pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0; i < kSaves; ++i) {
                dinheiro = float(1000 * (g + 1) + i);   // each save a city of its own
                if (!grava_autosave()) ::_exit(1);
                if (money_in(arquivo_autosave(0)) < 1000.0f) ::_exit(2);
            }
            ::_exit(0);
        }
        games.push_back(pid);
    }
    for (pid_t pid : games) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a game's autosave failed (1) or found the newest generation missing or cut (2): " << status;
    }
    for (int g = 0; g < 3; ++g) EXPECT_GE(money_in(arquivo_autosave(g)), 1000.0f) << "generation " << g;
    for (const auto& e : std::filesystem::directory_iterator(pasta_autosave()))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

// "Continue the last city" is offered exactly when --continue has a file to weigh: a whole
// generation that a kill left under its temporary name counts as a generation does.
TEST_F(Autosave, ContinueIsOfferedWhenContinueHasAFileToWeigh) {
    struct left_behind {
        const char* name;
        std::function<void()> make;
        bool offered;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a generation", [] { write_file(arquivo_autosave(1), city_bytes(1.0f)); }, true},
        {"a whole temporary", [] { write_file(pasta_autosave() + "/.autosave.cid.Ab12Cd", city_bytes(3.0f)); }, true},
    };
    for (const left_behind& k : cases) {
        SCOPED_TRACE(k.name);
        std::filesystem::remove_all(pasta_autosave());
        std::filesystem::create_directories(pasta_autosave());
        k.make();
        EXPECT_EQ(ha_autosave(), k.offered);
        atualiza_item_continuar();
        EXPECT_EQ(grayed(CMD_CONTINUE), !k.offered);
        bool some = false;
        for (const candidato_autosave& c : candidatos_autosave()) some |= c.recusa != "missing";
        EXPECT_EQ(some, k.offered);
    }
}

// --continue with nothing whole to take names every file it found, and why it refused each, on
// standard error; the box says why the newest could not be loaded, as a load of it would.
TEST(AutosaveAfterAKill, ContinueNamesEachRefusedFileAndWhy) {
    temp_dir dir;
    dir.add_game_file("terrav40.rec");
    state_home home(dir.path() + "/state");
    std::filesystem::create_directories(pasta_autosave());
    write_file(arquivo_autosave(0), "");
    write_file(arquivo_autosave(1), city_bytes(1.0f).substr(0, 400));
    std::filesystem::create_directory(arquivo_autosave(2));
    ::testing::internal::CaptureStderr();
    std::string out = start_game(dir.path(), "press 1\n", true);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("message \"TerraCidadela\" \"This is not a valid TerraCidadela city file\" ok"), std::string::npos)
        << out;
    for (const std::string& line :
         {"terracidadela: --continue did not take " + arquivo_autosave(0) + ": it is empty\n",
          "terracidadela: --continue did not take " + arquivo_autosave(1) +
              ": it is cut short or holds a value no field can hold\n",
          "terracidadela: --continue did not take " + arquivo_autosave(2) + ": it is a folder\n"})
        EXPECT_NE(err.find(line), std::string::npos) << line << "in:\n" << err;
}
