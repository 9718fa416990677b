// The city file dialog as the player uses it: where it opens and what it lists, the name
// completed and saved in the directory shown, the sample's names and names leading elsewhere
// refused, patterns and missing names listed, directories entered, names remembered, and the
// tool bar after a load.
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <clocale>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "construction/tools.h"
#include "game_fixture.h"
#include "locales.h"
#include "model/random.h"
#include "persistence/city_file.h"
#include "persistence/file_dialog.h"
#include "resources/ids.h"

namespace fs = std::filesystem;

namespace {

// What one opening of the dialog showed.
struct seen_dialog {
    std::string caption, path;
    pf_rect rect;
    std::vector<std::string> names, files, dirs;
};

struct FileDialog : game_fixture {
    std::deque<std::function<void(pf_window)>> steps;   // one per idle moment of a dialog
    std::vector<seen_dialog> seen;
    std::vector<std::string> boxes;                      // texts of the message boxes shown

    void before_start() override {
        dir.add_game_file("terrav40.rec");
        dir.add_game_file("terrav5.rec");
        dir.add_game_file("terrav10.rec");
        fs::create_directory(dir.path() + "/sub");
        fs::create_directory(dir.path() + "/x.cid");   // a directory is not a file
        write_file(dir.path() + "/sub/inside.cid", "");
        for (const char* f : {"b.cid", "a.cid", ".hidden.cid", "UPPER.CID", "notes.txt", "old.sav", "new.sav"})
            write_file(dir.path() + "/" + f, "");
    }
    void SetUp() override {
        game_fixture::SetUp();
        fixa_semente(true, 7);
        command(CMD_CITY_5);
        fixa_semente(false, 0);
        hl_clear_events();
        // Every OK box is noted and taken; a modal dialog gets the next step.
        hl_set_idle_hook([this] {
            hl_box b;
            if (hl_box_pending(&b) && !(b.flags & PF_MB_YESNO)) {
                boxes.push_back(b.text);
                hl_answer(PF_ID_OK);
                return true;
            }
            pf_window d = pf_modal_window();
            if (!d || steps.empty()) return false;
            auto step = steps.front();
            steps.pop_front();
            step(d);
            return true;
        });
    }
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }

    // Steps inside the dialog.
    void look() {
        steps.push_back([this](pf_window d) {
            seen.push_back({pf_window_text(d), pf_item_text(d, ID_FILE_PATH), pf_window_rect(d),
                            pf_list_items(d, ID_FILE_NAME), pf_list_items(d, ID_FILE_FILES),
                            pf_list_items(d, ID_FILE_DIRS)});
        });
    }
    void type(const std::string& text) {
        steps.push_back([text](pf_window d) {
            EXPECT_TRUE(hl_type_text(d, ID_FILE_NAME, text));
        });
    }
    void press(int id) {
        steps.push_back([id](pf_window d) { pf_press_item(d, id); });
    }
    void pick(int list, const std::string& item, bool twice) {
        steps.push_back([list, item, twice](pf_window d) {
            EXPECT_TRUE(hl_select(d, list, item, twice)) << item;
        });
    }
    void select(int list, const std::string& item) { pick(list, item, false); }
    void dblclick(int list, const std::string& item) { pick(list, item, true); }
    void save_as(const std::string& name) {
        type(name);
        press(ID_OK);
    }
    // Runs a command whose dialog takes the steps queued; true when every step was used and
    // the dialog closed.
    bool run(int cmd) {
        command(cmd);
        bool all = steps.empty() && !pf_modal_window();
        steps.clear();
        return all;
    }
    int dialogs_opened() const {
        return int(std::count_if(hl_events().begin(), hl_events().end(),
                                 [](const std::string& e) { return e.rfind("dialog 607 ", 0) == 0; }));
    }
    std::set<std::string> files_here(const std::string& where) const {
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(where)) s.insert(e.path().filename().string());
        return s;
    }
};

}  // namespace

// The dialog opens centred for 385 x 237 pixels with its caption, back in the start-up
// directory, listing the ".cid" files of every kind (hidden ones and any letter case) and the
// sub-directories with the parent.
TEST_F(FileDialog, OpensInTheStartUpDirectoryWithItsLists) {
    ASSERT_EQ(::chdir("sub"), 0);   // moved away since
    look();
    press(ID_CANCEL);
    ASSERT_TRUE(run(CMD_SAVE));
    look();
    press(ID_CANCEL);
    ASSERT_TRUE(run(CMD_LOAD));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Save City");
    EXPECT_EQ(seen[1].caption, "Load City");
    for (const seen_dialog& s : seen) {
        EXPECT_EQ(s.rect.left, (1024 - 385) / 2);
        EXPECT_EQ(s.rect.top, (768 - 237) / 2);
        EXPECT_NEAR(s.rect.width(), 385, 1);
        EXPECT_NEAR(s.rect.height(), 237, 1);
        EXPECT_EQ(s.path, szDirec);
        EXPECT_EQ(std::set<std::string>(s.files.begin(), s.files.end()),
                  (std::set<std::string>{".hidden.cid", "UPPER.CID", "a.cid", "b.cid"}));
        EXPECT_EQ(std::set<std::string>(s.dirs.begin(), s.dirs.end()),
                  (std::set<std::string>{"[..]", "[sub]", "[x.cid]"}));
        EXPECT_TRUE(s.names.empty());
    }
    EXPECT_EQ(fs::current_path().string(), szDirec);
    EXPECT_TRUE(boxes.empty());
}

// A typed name without a dot gets ".cid"; one with a dot keeps its extension. The city goes
// into the directory shown, the dialog closes and nothing is said.
TEST_F(FileDialog, SaveCompletesTheTypedName) {
    struct { const char* typed; const char* file; } cases[] = {
        {"mycity", "mycity.cid"}, {"mycity.sav", "mycity.sav"}, {"Town.CID", "Town.CID"}, {"a.cid", "a.cid"}};
    for (const auto& k : cases) {
        dinheiro = float(std::string(k.typed).size());
        save_as(k.typed);
        EXPECT_TRUE(run(CMD_SAVE)) << k.typed;
        EXPECT_EQ(gravar, 1);
        EXPECT_EQ(read_file(path(k.file)), bytes_cidade(cidade_atual())) << k.typed;
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(fs::exists(path("mycity.sav.cid")));
}

// The sample's names cannot be saved over, in any letter case, nor can a name that leads out
// of the directory shown; the dialog says so and stays open, and nothing is written.
TEST_F(FileDialog, SaveRefusesTheSampleNamesAndOtherDirectories) {
    fs::create_directory(path("sub/deeper"));
    // Names outside the directory are made unique to this run.
    std::string outside = "../" + fs::path(dir.path()).filename().string() + "-outside";
    std::string absolute = dir.path() + "-absolute";
    struct { std::string typed; const char* box; } cases[] = {
        {"sample", "You can't overwrite the sample city.\nPlease save it with another name."},
        {"SAMPLE", "You can't overwrite the sample city.\nPlease save it with another name."},
        {"Sample.Cid", "You can't overwrite the sample city.\nPlease save it with another name."},
        {"abert", "You can't overwrite the sample city.\nPlease save it with another name."},
        {"ABERT.CID", "You can't overwrite the sample city.\nPlease save it with another name."},
        {outside, "It was not possible to save your city"},
        {"sub/deeper/inner", "It was not possible to save your city"},
        {absolute, "It was not possible to save your city"},
    };
    std::set<std::string> before = files_here(dir.path());
    for (const auto& k : cases) {
        boxes.clear();
        hl_clear_events();
        save_as(k.typed);
        look();   // still open
        press(ID_CANCEL);
        EXPECT_TRUE(run(CMD_SAVE)) << k.typed;
        EXPECT_EQ(dialogs_opened(), 1) << k.typed;
        EXPECT_EQ(boxes, std::vector<std::string>{k.box}) << k.typed;
        EXPECT_EQ(std::count(hl_events().begin(), hl_events().end(), "sound ding.wav"), 1) << k.typed;
    }
    EXPECT_EQ(seen.size(), std::size(cases));
    EXPECT_EQ(files_here(dir.path()), before);
    EXPECT_FALSE(fs::exists(dir.path() + "/" + outside));
    EXPECT_TRUE(fs::is_empty(path("sub/deeper")));
    EXPECT_FALSE(fs::exists(absolute + ".cid"));
    // A double-click on a file of the sample's name is refused the same way.
    write_file(path("sample.cid"), "the sample");
    boxes.clear();
    dblclick(ID_FILE_FILES, "sample.cid");
    press(ID_CANCEL);
    EXPECT_TRUE(run(CMD_SAVE));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(read_file(path("sample.cid")), "the sample");
}

// The sample's names are recognised in capitals under any locale (in Turkish the lower case
// of 'I' is no 'i').
TEST_F(FileDialog, SampleNamesInCapitalsUnderATurkishLocale) {
    std::string why;
    std::string found = set_player_locale(LC_CTYPE, {"tr_TR.UTF-8", "tr_TR.ISO-8859-9", "tr_TR"}, &why);
    if (found.empty()) GTEST_SKIP() << why;
    const bool dotless = std::tolower('I') != 'i';
    for (const char* typed : {"ABERT.CID", "SAMPLE.CID"}) {
        save_as(typed);
        press(ID_CANCEL);
        EXPECT_TRUE(run(CMD_SAVE)) << typed;
    }
    std::setlocale(LC_CTYPE, "C");
    EXPECT_TRUE(dotless) << found << " should not lower 'I' to 'i'";
    EXPECT_EQ(boxes, std::vector<std::string>(2, "You can't overwrite the sample city.\nPlease save it with another name."))
        << found;
    EXPECT_FALSE(fs::exists(path("ABERT.CID")));
    EXPECT_FALSE(fs::exists(path("SAMPLE.CID")));
}

// Loading by a typed name ("sample" finds sample.cid) or by a double-click; a successful load
// opens the closed tool bar and grays "Tools Bar", a failed one changes nothing.
TEST_F(FileDialog, LoadOpensTheToolBarOnlyWhenItLoaded) {
    cidade_salva c;
    ASSERT_EQ(le_cidade_de(bytes_cidade(cidade_atual()), true, &c), leitura_cidade::ok);
    c.TAMX = 10;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) c.matriz[x][y] = 100;
    c.ano = 4;
    write_file(path("sample.cid"), bytes_cidade(c));
    c.ano = 9;
    write_file(path("b.cid"), bytes_cidade(c));

    struct { const char* what; std::function<void()> steps; int year; bool loaded; } cases[] = {
        {"typed sample", [this] { save_as("sample"); }, 4, true},
        {"double-clicked", [this] { dblclick(ID_FILE_FILES, "b.cid"); }, 9, true},
        {"not a city", [this] { dblclick(ID_FILE_FILES, "a.cid"); }, 9, false},
    };
    for (const auto& k : cases) {
        fecha_barra();
        pf_enable_menu_item(menu(), CMD_TOOLS_BAR, PF_ITEM_ENABLED);
        ano = 0;
        boxes.clear();
        k.steps();
        EXPECT_TRUE(run(CMD_LOAD)) << k.what;
        EXPECT_EQ(gravar, k.loaded ? 2 : 0) << k.what;
        EXPECT_EQ(hDlgBarra != 0, k.loaded) << k.what;
        EXPECT_EQ(grayed(CMD_TOOLS_BAR), k.loaded) << k.what;
        EXPECT_EQ(ano, k.loaded ? k.year : 0) << k.what;
        EXPECT_EQ(boxes.size(), k.loaded ? 0u : 1u) << k.what;
    }
    // An open tool bar stays the one it was.
    command(CMD_TOOLS_BAR);
    pf_window bar = hDlgBarra;
    ASSERT_NE(bar, 0u);
    dblclick(ID_FILE_FILES, "b.cid");
    EXPECT_TRUE(run(CMD_LOAD));
    EXPECT_EQ(hDlgBarra, bar);
}

// In the load dialog a pattern, or a name that names no file, becomes the files list's
// pattern; nothing is said and the dialog stays open until a file is chosen or it is closed.
TEST_F(FileDialog, LoadListsPatternsAndMissingNames) {
    type("*.sav");
    press(ID_OK);
    look();
    type("nothing");
    press(ID_OK);
    look();
    type("?.cid");
    press(ID_OK);
    look();
    press(ID_CANCEL);
    EXPECT_TRUE(run(CMD_LOAD));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].files, (std::vector<std::string>{"new.sav", "old.sav"}));
    EXPECT_TRUE(seen[1].files.empty());
    EXPECT_EQ(seen[2].files, (std::vector<std::string>{"a.cid", "b.cid"}));
    EXPECT_EQ(seen[2].dirs, seen[0].dirs);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(gravar, 0);
    EXPECT_EQ(TAMX, 5);
    // The next opening starts again from "*.cid".
    look();
    press(ID_CANCEL);
    EXPECT_TRUE(run(CMD_LOAD));
    EXPECT_EQ(seen[3].files.size(), 4u);
}

// A double-click on "[sub]" enters it and "[..]" leaves it, refreshing the path and both
// lists; in the load dialog OK with a directory selected enters it too. A save goes into the
// directory shown, which stays the current one until the next opening.
TEST_F(FileDialog, DirectoriesAreEnteredAndLeft) {
    dblclick(ID_FILE_DIRS, "[sub]");
    look();
    dblclick(ID_FILE_DIRS, "[..]");
    look();
    select(ID_FILE_DIRS, "[sub]");
    press(ID_OK);
    look();
    press(ID_CANCEL);
    EXPECT_TRUE(run(CMD_LOAD));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].path, szDirec + "/sub");
    EXPECT_EQ(seen[0].files, std::vector<std::string>{"inside.cid"});
    EXPECT_EQ(seen[0].dirs, std::vector<std::string>{"[..]"});
    EXPECT_EQ(seen[1].path, szDirec);
    EXPECT_EQ(seen[1].files.size(), 4u);
    EXPECT_EQ(seen[2].path, szDirec + "/sub");
    EXPECT_EQ(gravar, 0);

    // Save mode: OK with a directory selected saves the typed name where the dialog is.
    dblclick(ID_FILE_DIRS, "[sub]");
    select(ID_FILE_DIRS, "[..]");
    save_as("there");
    EXPECT_TRUE(run(CMD_SAVE));
    EXPECT_TRUE(fs::exists(path("sub/there.cid")));
    EXPECT_FALSE(fs::exists(path("there.cid")));
    EXPECT_EQ(fs::current_path().string(), szDirec + "/sub");
    look();
    press(ID_CANCEL);
    EXPECT_TRUE(run(CMD_SAVE));
    EXPECT_EQ(seen.back().path, szDirec);
}

// Selecting a file puts its name into the city name.
TEST_F(FileDialog, SelectingAFileNamesTheCity) {
    select(ID_FILE_FILES, "b.cid");
    steps.push_back([](pf_window d) { EXPECT_EQ(pf_item_text(d, ID_FILE_NAME), "b.cid"); });
    press(ID_OK);
    EXPECT_TRUE(run(CMD_SAVE));
    EXPECT_EQ(read_file(path("b.cid")), bytes_cidade(cidade_atual()));
}

// The first ten names used are remembered in the order used, typed ones as typed and kept
// whole; they fill the name's list at every opening; the eleventh is not kept.
TEST_F(FileDialog, TenNamesAreRemembered) {
    std::vector<std::string> typed = {"one", "two", "a-rather-long-city-name", "four", "five",
                                      "six", "seven", "eight"};
    for (const std::string& t : typed) {
        save_as(t);
        ASSERT_TRUE(run(CMD_SAVE)) << t;
    }
    dblclick(ID_FILE_FILES, "a.cid");   // a double-click is remembered too
    ASSERT_TRUE(run(CMD_SAVE));
    save_as("ten");
    ASSERT_TRUE(run(CMD_SAVE));
    save_as("eleven");
    ASSERT_TRUE(run(CMD_SAVE));
    EXPECT_TRUE(fs::exists(path("eleven.cid")));
    EXPECT_TRUE(fs::exists(path("a-rather-long-city-name.cid")));
    look();
    press(ID_CANCEL);
    ASSERT_TRUE(run(CMD_LOAD));
    std::vector<std::string> want = {"one", "two", "a-rather-long-city-name", "four", "five", "six", "seven",
                                     "eight", "a.cid", "ten"};
    EXPECT_EQ(seen[0].names, want);
    EXPECT_EQ(counter, 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(arquivos[i][sizeof arquivos[i] - 1], '\0') << i;
}

// When the dialog cannot be opened the command says "Error!" and neither saves nor loads.
TEST_F(FileDialog, DialogThatCannotOpenSaysError) {
    hl_fail_dialog(DLG_FILE);
    for (int cmd : {CMD_SAVE, CMD_LOAD}) {
        boxes.clear();
        EXPECT_TRUE(run(cmd));
        EXPECT_EQ(boxes, std::vector<std::string>{"Error!"}) << cmd;
        EXPECT_EQ(dialogs_opened(), 0);
        EXPECT_NE(hDlgBarra, 0u);   // the new city's bar, untouched
    }
    EXPECT_EQ(gravar, 0);
    hl_fail_dialog(DLG_FILE, false);
}
