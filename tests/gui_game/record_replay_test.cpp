// --record: a session played with the mouse and keyboard in the real window is written as a
// batch script, and batch mode plays that script back to the very same city: the two saved
// city files are equal byte for byte and the status lines read the same.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "tests/run_program.h"
#include "tests/temporary_folder.h"
#include "construction/tools.h"
#include "model/city_state.h"
#include "model/random.h"
#include "model/tile_catalogue.h"
#include "persistence/settings.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "platform/qt/qt_access.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "shell/main_window.h"
#include "shell/recorder.h"
#include "tests/gui_game/game_loop.h"

namespace fs = std::filesystem;

static int g_argc = 1;
static char g_arg0[] = "tc_record_gui_tests";
static char* g_argv[] = {g_arg0, nullptr};

namespace {

std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder holding the installed game files, except the sample city.
fs::path game_folder() {
    const std::string tmpl = make_temporary_folder("tc-record");
    fs::path dir = tmpl;
    for (const auto& f : fs::directory_iterator(fs::path(TC_DATA_DIR) / "game"))
        if (f.path().filename() != "abert.cid") fs::copy_file(f.path(), dir / f.path().filename());
    return dir;
}

}  // namespace

// A few minutes of a mayor's play: a new city from the menu, the road tool from the tool bar,
// roads by a click and a drag, a water pump chosen with the keyboard, a school refused with
// its box, a year passed with its budget, and a save typed into the file dialog.
TEST(RecordAndReplay, TheBatchReplayOfARecordedSessionSavesTheSameCity) {
    fs::path dir = game_folder();
    fs::path record = dir.parent_path() / (dir.filename().string() + ".script");
    fs::current_path(dir);
    ajustes_usa("", ajustes(), false);
    // The seed is the game's own draw in a real run; here one whose terrain leaves row 2 free.
    fixa_semente(true, 18);
    FILE* out = std::fopen(record.c_str(), "w");
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(grava_sessao(out));
    ASSERT_TRUE(qt_install(g_argc, g_argv));
    city_state_reset();
    pf_set_picture_dir(std::string(TC_DATA_DIR) + "/pictures");

    // The player: presses OK in every dialog and the default button of every box, typing a
    // name into the file dialog first.
    int boxes = 0, budgets = 0;
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* mb = qobject_cast<QMessageBox*>(top); mb && mb->isVisible() && mb->defaultButton()) {
                ++boxes;
                QTest::mouseClick(mb->defaultButton(), Qt::LeftButton);
                return;
            }
        pf_window d = pf_modal_window();
        if (!d || !pf_is_dialog(d)) return;
        auto* ok = qobject_cast<QPushButton*>(qt_control_widget(d, ID_OK));
        if (!ok || !ok->isVisible()) return;
        if (pf_dialog_resource_of(d) == DLG_FILE) {
            auto* name = qobject_cast<QLineEdit*>(qt_control_widget(d, ID_FILE_NAME));
            if (!name) name = qt_control_widget(d, ID_FILE_NAME)->findChild<QLineEdit*>();
            ASSERT_NE(name, nullptr);
            name->setFocus();
            QTest::keyClicks(name, "mytown");
        }
        if (pf_dialog_resource_of(d) == DLG_BUDGET) ++budgets;
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    player.start(40);
    pf_window w = cria_janela_principal(1);
    ASSERT_NE(w, 0u);
    QWidget* client = qt_client_widget(w);
    QMenuBar* bar = qt_menu_bar(w);
    ASSERT_TRUE(client && bar);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(qt_frame_widget(w)));
    run_until(nullptr, 100);

    find_action(bar, "&10x10")->trigger();
    ASSERT_TRUE(run_until([] { return TAMX == 10 && hDlgBarra != 0; }));
    QTest::mouseClick(qt_control_widget(hDlgBarra, ID_TOOL_ROAD), Qt::LeftButton);
    ASSERT_TRUE(run_until([] { return construtor == CMD_ROAD; }));
    // The first road, on the west edge; the press gives the keyboard to the map.
    QWidget* frame = qt_frame_widget(w);
    QTest::mouseClick(client, Qt::LeftButton, {}, block_centre(0, 2));
    ASSERT_TRUE(run_until([frame, client] { return QApplication::focusWidget() == client; }));
    // A drag along row 2, the button held over a few moves.
    QTest::mousePress(client, Qt::LeftButton, {}, block_centre(1, 2));
    for (int x = 2; x <= 5; ++x) {
        QTest::mouseMove(client, block_centre(x, 2) + QPoint(0, 3));
        run_until(nullptr, 30);
    }
    QTest::mouseRelease(client, Qt::LeftButton, {}, block_centre(5, 2));
    QTest::mouseMove(client, block_centre(6, 5));
    run_until(nullptr, 100);
    EXPECT_TRUE(tile_has(matriz[5][2], TILE_ROAD)) << "the drag built no road";
    // A minute goes by with the traffic running.
    qt_skip_clock(65000);
    run_until(nullptr, 200);

    // The water pump through the keyboard: an arrow key first, then the tool's letter.
    type(Qt::Key_Down);
    type(Qt::Key_W);
    ASSERT_EQ(construtor, CMD_PUMP);
    QTest::mouseClick(client, Qt::LeftButton, {}, block_centre(3, 3));
    run_until(nullptr, 100);

    // A school where it cannot go: refused, with its box.
    int boxes_before = boxes;
    QTest::mouseClick(qt_control_widget(hDlgBarra, ID_TOOL_SCHOOL), Qt::LeftButton);
    ASSERT_TRUE(run_until([] { return construtor == CMD_SCHOOL; }));
    QTest::mouseClick(client, Qt::LeftButton, {}, block_centre(9, 9));
    ASSERT_TRUE(run_until([&] { return boxes > boxes_before && !pf_modal_window(); }));
    qt_skip_clock(65000);
    run_until(nullptr, 200);

    // The year, with its budget closed by the player.
    int16_t year = ano;
    find_action(bar, "&Pass an year")->trigger();
    ASSERT_TRUE(run_until([&] { return ano != year && !pf_modal_window(); }, 10000));
    EXPECT_GE(budgets, 1);
    qt_skip_clock(65000);
    run_until(nullptr, 200);

    // Saved under a typed name.
    find_action(bar, "&Save city\tCTRL+S")->trigger();
    ASSERT_TRUE(run_until([&] { return fs::exists(dir / "mytown.cid") && !pf_modal_window(); }, 10000));
    std::string status = pf_menu_item_text(pf_get_menu(w), CMD_STATUS);

    grava_sessao(nullptr);
    std::fclose(out);
    player.stop();
    pf_post_message(w, PF_COMMAND, CMD_EXIT, PF_NOTIFY_MENU);
    laco_mensagens();
    qt_uninstall();
    fixa_semente(false, 0);

    // The recording: the seed and the size first, the minutes marked, flushed to the end.
    std::string script = bytes_of(record);
    EXPECT_NE(script.find("\nseed 18\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nresize "), std::string::npos) << script;
    EXPECT_NE(script.find("\n# at 01:"), std::string::npos) << script;
    EXPECT_NE(script.find("\n# at 03:"), std::string::npos) << script;
    EXPECT_NE(script.find("\ndragto "), std::string::npos) << script;
    EXPECT_NE(script.find("\nkey w\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nanswer ok\n"), std::string::npos) << script;

    // Played back by batch mode in another copy of the game folder.
    fs::path again = game_folder();
    { std::ofstream(record, std::ios::app) << "status\n"; }
    fs::path printed = again / "printed.txt";
    int rc = run_program({TC_BATCH_PROGRAM, "--batch", record.string(), "--dir", again.string()}, printed);
    std::string seen = bytes_of(printed);
    EXPECT_EQ(rc, 0) << seen;
    ASSERT_TRUE(fs::exists(again / "mytown.cid")) << seen;
    EXPECT_EQ(bytes_of(again / "mytown.cid"), bytes_of(dir / "mytown.cid"));
    size_t last = seen.rfind("status \"");
    ASSERT_NE(last, std::string::npos) << seen;
    EXPECT_EQ(seen.substr(last, seen.find('\n', last) - last), "status \"" + status + "\"");

    fs::current_path("/");
    fs::remove_all(dir);
    fs::remove_all(again);
    if (!HasFailure()) fs::remove(record);   // kept to look at when the replay went wrong
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
