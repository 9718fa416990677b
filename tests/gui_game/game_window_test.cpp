// The real window: the game starts under Qt, shows its menu bar and ends through "Exit"; the
// tool bar stands where the template puts it over the real client area; the records after a
// lost election stack over the window active then.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <functional>
#include <vector>
#include "tests/temporary_folder.h"
#include "construction/tools.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "persistence/autosave.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "platform/qt/qt_access.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "shell/main_window.h"
#include "view/data_map.h"
#include "view/keyboard_cursor.h"
#include "dialogs/graphs_window.h"
#include "model/city_history.h"
#include "model/road_walk.h"
#include "tests/unit/lost_election_city.h"
#include "tests/gui_game/game_loop.h"

namespace fs = std::filesystem;

static int g_argc = 1;
static char g_arg0[] = "tc_game_gui_tests";
static char* g_argv[] = {g_arg0, nullptr};

// A fresh game folder holding these files of the game's data, made the current folder.
static fs::path game_folder_with(std::initializer_list<const char*> files) {
    fs::path dir = make_temporary_folder("tc-gui");
    for (const char* f : files) fs::copy_file(fs::path(TC_DATA_DIR) / "game" / f, dir / f);
    fs::current_path(dir);
    return dir;
}

// The desktop backend installed over a fresh city, its pictures taken from the build.
static bool install_backend() {
    if (!qt_install(g_argc, g_argv)) return false;
    city_state_reset();
    pf_set_picture_dir(std::string(TC_DATA_DIR) + "/pictures");
    return true;
}

TEST(GameWindow, StartsWithItsMenuBarAndEndsThroughExit) {
    fs::path dir = game_folder_with({"terrav40.rec"});
    ASSERT_TRUE(install_backend());

    // The player clicks OK in the about box shown during start-up.
    int clicked = 0;
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [&] {
        pf_window d = pf_modal_window();
        if (!d) return;
        if (auto* b = qobject_cast<QPushButton*>(qt_control_widget(d, 1))) {
            QTest::mouseClick(b, Qt::LeftButton);
            ++clicked;
        }
    });
    ok.start(50);
    pf_window w = cria_janela_principal(1);
    ok.stop();
    ASSERT_NE(w, 0u);
    EXPECT_EQ(clicked, 1);

    QMenuBar* bar = qt_menu_bar(w);
    ASSERT_NE(bar, nullptr);
    QList<QAction*> top = bar->actions();
    ASSERT_EQ(top.size(), 5);
    EXPECT_EQ(top[0]->text(), "&Game");
    EXPECT_EQ(top[1]->text(), "&Tools");
    EXPECT_EQ(top[2]->text(), "&Pass an year");
    EXPECT_FALSE(top[2]->isEnabled());
    EXPECT_EQ(top[3]->text(), "&View");
    EXPECT_EQ(top[4]->text(), "Year 0 - Popularity 0.0% - D$ 0.00 - Pop.0 - Paving Stones Credit D$ 0.00");
    EXPECT_TRUE(top[4]->isEnabled());
    QAction* save = find_action(bar, "&Save city\tCTRL+S");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    QAction* standard = find_action(bar, "Stan&dard");
    ASSERT_NE(standard, nullptr);
    EXPECT_TRUE(standard->isChecked());
    QAction* road = find_action(bar, "&Non-paved road (1st.=D$50, others D$10)");
    ASSERT_NE(road, nullptr);
    EXPECT_FALSE(road->isEnabled());

    // The client area is the white map, the window the full screen.
    QWidget* client = qt_client_widget(w);
    ASSERT_NE(client, nullptr);
    QImage shot = client->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));

    // "Exit" from the Game menu ends the loop with 0, the timer stopped, the pictures released.
    pf_set_timer(w, 1, 750);
    QAction* exit_item = find_action(bar, "E&xit");
    ASSERT_NE(exit_item, nullptr);
    QTimer::singleShot(0, exit_item, &QAction::trigger);
    EXPECT_EQ(laco_mensagens(), 0);
    EXPECT_FALSE(pf_timer_running(w, 1));
    EXPECT_EQ(hcarroh, 0u);
    EXPECT_EQ(hnavio, 0u);
    EXPECT_EQ(pf_pictures_loaded(), 0);
    qt_uninstall();
    fs::current_path("/");
    fs::remove_all(dir);
}

namespace {

// The game started in the real window over a fresh game directory, a new 10x10 city in play.
struct real_game {
    fs::path dir;
    pf_window w = 0;
    QWidget* client = nullptr;
    std::vector<int> dialogs_seen;   // modal dialogs opened, each closed at once with Cancel
    int boxes = 0;                   // message boxes shown, each answered OK

    bool start() {
        const std::string tmpl = make_temporary_folder("tc-gui");
        dir = tmpl;
        for (const auto& f : fs::directory_iterator(fs::path(TC_DATA_DIR) / "game"))
            if (f.path().filename() != "abert.cid") fs::copy_file(f.path(), dir / f.path().filename());
        fs::current_path(dir);
        if (!install_backend()) return false;
        closer_.start(30);
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    ++boxes;
                    box->done(QMessageBox::Ok);
                    return;
                }
            pf_window d = pf_modal_window();
            if (!d || !pf_is_dialog(d)) return;
            if (pf_dialog_resource_of(d) == DLG_ABOUT) {
                pf_press_item(d, 1);
                return;
            }
            if (dialogs_seen.empty() || dialogs_seen.back() != -int(d)) {
                dialogs_seen.push_back(pf_dialog_resource_of(d));
                dialogs_seen.push_back(-int(d));
            }
            pf_press_item(d, 2);
        });
        w = cria_janela_principal(1);
        if (!w) return false;
        client = qt_client_widget(w);
        pf_post_message(w, PF_COMMAND, CMD_CITY_10, PF_NOTIFY_MENU);
        if (!run_until([] { return TAMX == 10 && hDlgBarra != 0 && blocox == -1; })) return false;
        // Clear terrain everywhere, whatever the generator planted.
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) matriz[x][y] = TILE_CLEAR_TERRAIN;
        pf_invalidate(w, nullptr, true);
        pf_update_window(w);
        return QTest::qWaitForWindowExposed(qt_frame_widget(w));
    }
    // The modal dialogs opened so far, by template.
    std::vector<int> opened() const {
        std::vector<int> v;
        for (int d : dialogs_seen)
            if (d > 0) v.push_back(d);
        return v;
    }
    ~real_game() {
        closer_.stop();
        if (w) {
            pf_post_message(w, PF_COMMAND, CMD_EXIT, PF_NOTIFY_MENU);
            laco_mensagens();
        }
        qt_uninstall();
        fs::current_path("/");
        fs::remove_all(dir);
    }

private:
    QTimer closer_;
};

}  // namespace

TEST(GameWindowKeys, ArrowKeysSpaceAndAHeldButtonDragReachTheGame) {
    real_game g;
    ASSERT_TRUE(g.start());
    QTest::mouseClick(g.client, Qt::LeftButton, {}, block_centre(9, 9));   // the keyboard to the map
    run_until(nullptr, 60);
    type(Qt::Key_Down);
    ASSERT_TRUE(cursor_visivel());
    type(Qt::Key_N);
    EXPECT_EQ(construtor, CMD_ROAD);
    type(Qt::Key_Down);
    type(Qt::Key_Down);
    type(Qt::Key_Right);
    int x, y;
    cursor_bloco(&x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    // The outline shows in the real window, inside the block's tile.
    QImage shot = g.client->grab().toImage();
    EXPECT_EQ(shot.pixel(cxBloco + 2, 2 * cyBloco + 2) & 0xFFFFFFu, COR_CURSOR);
    type(Qt::Key_Left);
    type(Qt::Key_Space);
    EXPECT_TRUE(is_road(matriz[0][2]));
    EXPECT_EQ(estx, 0);

    // The button held from (1, 2) over to (4, 2): four more road blocks, in one drag.
    QTest::mousePress(g.client, Qt::LeftButton, {}, block_centre(1, 2));
    QTest::mouseMove(g.client, block_centre(2, 2) + QPoint(10, 0));
    QTest::mouseMove(g.client, block_centre(4, 2));
    QTest::mouseRelease(g.client, Qt::LeftButton, {}, block_centre(4, 2));
    ASSERT_TRUE(run_until([] { return is_road(matriz[4][2]); }));
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(is_road(matriz[i][2])) << i;
    EXPECT_FLOAT_EQ(dinheiro, -50.0f - 4 * 10.0f);
    EXPECT_EQ(g.boxes, 0);
    // Moves after the release build nothing.
    QTest::mouseMove(g.client, block_centre(6, 2));
    run_until(nullptr, 60);
    EXPECT_EQ(matriz[5][2], TILE_CLEAR_TERRAIN);
}

// The same presses and keys as the transcript keyboard_focus, with the same results.
TEST(GameWindowKeys, KeysGoToTheWindowPressedLast) {
    real_game g;
    ASSERT_TRUE(g.start());
    QWidget* main = qt_frame_widget(g.w);
    QWidget* bar = qt_frame_widget(hDlgBarra);
    // A press on a button chooses its tool and leaves the keys with the map.
    QTest::mouseClick(qt_control_widget(hDlgBarra, ID_TOOL_ROAD), Qt::LeftButton);
    ASSERT_TRUE(run_until([] { return construtor == CMD_ROAD; }));
    ASSERT_TRUE(QTest::qWaitFor([main] { return QApplication::activeWindow() == main; }, 3000));
    type(Qt::Key_S, Qt::ControlModifier);   // saves: the map has the keys
    ASSERT_TRUE(run_until([&] { return !g.opened().empty(); }));
    EXPECT_EQ(g.opened(), std::vector<int>{DLG_FILE});
    run_until([] { return pf_modal_window() == 0; });
    type(Qt::Key_Escape);   // the main window's: the tool bar stays
    EXPECT_NE(hDlgBarra, 0u);

    // A press on its caption or frame: the window manager makes the tool bar active.
    bar->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([bar] { return QApplication::activeWindow() == bar; }, 3000));
    run_until(nullptr, 60);
    type(Qt::Key_S, Qt::ControlModifier);   // waits: the tool bar has the keys
    EXPECT_EQ(g.opened().size(), 1u);
    type(Qt::Key_Escape);
    ASSERT_TRUE(run_until([] { return hDlgBarra == 0; }));

    pf_post_message(hmae, PF_COMMAND, CMD_TOOLS_BAR, PF_NOTIFY_MENU);
    ASSERT_TRUE(run_until([] { return hDlgBarra != 0; }));
    QTest::mouseClick(qt_control_widget(hDlgBarra, ID_TOOL_PAVING), Qt::LeftButton);
    QTest::mouseClick(g.client, Qt::LeftButton, {}, block_centre(0, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == qt_frame_widget(g.w); }, 3000));
    run_until(nullptr, 60);
    EXPECT_TRUE(is_road(matriz[0][2]));
    type(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(run_until([&] { return g.opened().size() == 2; }));
    EXPECT_EQ(g.opened(), (std::vector<int>{DLG_FILE, DLG_FILE}));
    run_until([] { return pf_modal_window() == 0; });
    type(Qt::Key_Escape);   // the main window's: the tool bar stays
    EXPECT_NE(hDlgBarra, 0u);
}

TEST(GameWindowKeys, ToolBarButtonShowsItsToolTip) {
    real_game g;
    ASSERT_TRUE(g.start());
    QWidget* button = qt_control_widget(hDlgBarra, ID_TOOL_SCHOOL);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "School (D$200)");
    // The pointer resting on the button: Qt asks for the tip and shows it.
    QPoint at = button->rect().center();
    QHelpEvent rest(QEvent::ToolTip, at, button->mapToGlobal(at));
    QApplication::sendEvent(button, &rest);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), "School (D$200)");
    QToolTip::hideText();
}

// However narrow the window, the status line is read whole at the right end of the bar and
// a click on it still redraws the map.
TEST(GameWindowKeys, StatusLineStaysWholeInANarrowWindow) {
    real_game g;
    ASSERT_TRUE(g.start());
    QMenuBar* bar = qt_menu_bar(g.w);
    QWidget* frame = qt_frame_widget(g.w);
    for (int width : {1000, 500}) {
        SCOPED_TRACE(width);
        frame->showNormal();
        frame->resize(width, 400);
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->width() <= width; }, 3000));
        run_until(nullptr, 60);
        QWidget* corner = bar->cornerWidget(Qt::TopRightCorner);
        ASSERT_NE(corner, nullptr);
        EXPECT_TRUE(corner->isVisible());
        QRect r = corner->geometry();
        EXPECT_GE(r.left(), 0);
        EXPECT_LE(r.right(), bar->width());
        // The status item keeps its place in the bar's actions, but takes no room there.
        QAction* status = bar->actions().back();
        EXPECT_EQ(status->text().toStdString(), pf_menu_item_text(pf_get_menu(g.w), CMD_STATUS));
        EXPECT_TRUE(bar->actionGeometry(status).isEmpty());
    }
    // A click on it redraws the map, as the item did.
    QTest::mouseClick(bar->cornerWidget(Qt::TopRightCorner), Qt::LeftButton);
    blocox = 3;   // a stale request that the whole redraw must take back to -1
    ASSERT_TRUE(run_until([] { return blocox == -1; }));
}

namespace {

// The tool bar buttons drawn pressed in, in the real window.
std::vector<int> pressed_buttons() {
    std::vector<int> on;
    for (const ferramenta_info& f : ferramentas)
        if (auto* b = qobject_cast<QPushButton*>(qt_control_widget(hDlgBarra, f.botao)); b && b->isChecked())
            on.push_back(f.botao);
    return on;
}

// With TC_GUI_SHOTS naming a folder, a picture of `w` (null: the whole screen) is written there
// for a person to look at.
void shot(QWidget* w, const char* name) {
    const char* folder = std::getenv("TC_GUI_SHOTS");
    if (!folder) return;
    const QString file = QString::fromLocal8Bit(folder) + "/" + QString::fromLatin1(name);
    if (w) w->grab().save(file);
    else if (QScreen* s = QGuiApplication::primaryScreen()) s->grabWindow(0).save(file);
}

}  // namespace

// A click on a tool bar button chooses the tool and the arrow keys move the map's cursor at
// once; Escape hides it, and the next arrow shows it on the block where it was.
TEST(GameWindowKeys, ArrowsMoveTheCursorRightAfterAToolBarClickAndEscapeKeepsItsBlock) {
    real_game g;
    ASSERT_TRUE(g.start());
    QWidget* main = qt_frame_widget(g.w);
    QTest::mouseClick(qt_control_widget(hDlgBarra, ID_TOOL_ROAD), Qt::LeftButton);
    ASSERT_TRUE(run_until([] { return construtor == CMD_ROAD; }));
    ASSERT_TRUE(QTest::qWaitFor([main] { return QApplication::activeWindow() == main; }, 3000));
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right}) type(k);   // shown, then (2, 1)
    int x = -1, y = -1;
    cursor_bloco(&x, &y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
    auto outlined = [&] { return (g.client->grab().toImage().pixel(2 * cxBloco + 2, cyBloco + 2) & 0xFFFFFFu) == COR_CURSOR; };
    EXPECT_TRUE(outlined());
    type(Qt::Key_Escape);
    EXPECT_FALSE(cursor_visivel());
    EXPECT_FALSE(outlined());
    EXPECT_NE(hDlgBarra, 0u);   // the map's Escape: the tool bar stays
    type(Qt::Key_Up);
    EXPECT_TRUE(cursor_visivel());
    cursor_bloco(&x, &y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
    EXPECT_TRUE(outlined());
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Space}) type(k);   // the road from the west edge
    EXPECT_TRUE(is_road(matriz[0][1]));
}

// The tool bar, moved by the player, closed and opened again, stands where it was left; the
// selected tool's button is drawn pressed in, whichever way the tool was chosen.
TEST(GameWindowKeys, ToolBarReopensWhereItWasLeftWithTheSelectedToolPressed) {
    real_game g;
    ASSERT_TRUE(g.start());
    QWidget* bar = qt_frame_widget(hDlgBarra);
    const QPoint first = bar->frameGeometry().topLeft();
    EXPECT_EQ(pressed_buttons(), std::vector<int>{});
    QTest::mouseClick(qt_control_widget(hDlgBarra, ID_TOOL_SCHOOL), Qt::LeftButton);
    ASSERT_TRUE(run_until([] { return construtor == CMD_SCHOOL; }));
    EXPECT_EQ(pressed_buttons(), std::vector<int>{ID_TOOL_SCHOOL});

    // Dragged by its caption off the entrance, then closed: its caption pressed, Escape.
    const QPoint moved = first + QPoint(200, 250);
    bar->move(moved);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        pf_rect r = pf_window_rect(hDlgBarra);
        return QPoint(r.left, r.top) == moved;
    }, 3000));
    bar->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([bar] { return QApplication::activeWindow() == bar; }, 3000));
    type(Qt::Key_Escape);
    ASSERT_TRUE(run_until([] { return hDlgBarra == 0; }));

    pf_post_message(hmae, PF_COMMAND, CMD_TOOLS_BAR, PF_NOTIFY_MENU);
    ASSERT_TRUE(run_until([] { return hDlgBarra != 0; }));
    bar = qt_frame_widget(hDlgBarra);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar));
    EXPECT_EQ(bar->frameGeometry().topLeft(), moved);
    EXPECT_EQ(pressed_buttons(), std::vector<int>{ID_TOOL_SCHOOL});
    shot(bar, "toolbar_reopened_school.png");

    // The menu, and a second click on the pressed button, keep one button pressed in.
    pf_post_message(hmae, PF_COMMAND, CMD_PARK, PF_NOTIFY_MENU);
    ASSERT_TRUE(run_until([] { return construtor == CMD_PARK; }));
    EXPECT_EQ(pressed_buttons(), std::vector<int>{ID_TOOL_PARK});
    QTest::mouseClick(qt_control_widget(hDlgBarra, ID_TOOL_PARK), Qt::LeftButton);
    run_until(nullptr, 60);
    EXPECT_EQ(pressed_buttons(), std::vector<int>{ID_TOOL_PARK});
    shot(bar, "toolbar_park.png");
    shot(nullptr, "screen_with_toolbar_moved.png");
}

// "Continue the last city" in the Game menu: grayed while there is no autosave; with some, it
// brings back the newest one over the city in play, as --continue does.
TEST(GameWindow, ContinueItemLoadsTheNewestAutosaveAndIsGrayedWithoutOne) {
    const std::string tmpl = make_temporary_folder("tc-gui-state");
    const fs::path state = tmpl;
    const char* old = std::getenv("XDG_STATE_HOME");
    const std::string saved_state = old ? old : "";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    {
        real_game g;
        ASSERT_TRUE(g.start());
        QAction* item = find_action(qt_menu_bar(g.w), "Continue the &last city");
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled());
        QTimer::singleShot(0, item, &QAction::trigger);   // a grayed item does nothing
        run_until(nullptr, 60);
        EXPECT_EQ(TAMX, 10);

        // Two generations: year 3, then year 7 (the newest).
        autosave_liga(true);
        for (int16_t year : {int16_t(3), int16_t(7)}) {
            ano = year;
            ASSERT_TRUE(grava_autosave());
        }
        autosave_liga(false);
        EXPECT_TRUE(item->isEnabled());

        pf_post_message(hmae, PF_COMMAND, CMD_CITY_5, PF_NOTIFY_MENU);
        ASSERT_TRUE(run_until([] { return TAMX == 5 && ano == 0; }));
        QTimer::singleShot(0, item, &QAction::trigger);
        ASSERT_TRUE(run_until([] { return TAMX == 10; }));
        EXPECT_EQ(ano, 7);
        EXPECT_EQ(g.boxes, 0);
        EXPECT_NE(hDlgBarra, 0u);
        EXPECT_EQ(pf_menu_item_text(pf_get_menu(g.w), CMD_STATUS).rfind("Year 7 - ", 0), 0u);
    }
    if (old) ::setenv("XDG_STATE_HOME", saved_state.c_str(), 1);
    else ::unsetenv("XDG_STATE_HOME");
    fs::remove_all(state);
}

// The empty window (every start after the first) says what the player can do, in dark text
// on the white map, centred.
TEST(GameWindow, EmptyWindowShowsWhatThePlayerCanDo) {
    fs::path dir = game_folder_with({"terrav40.rec"});
    ASSERT_TRUE(install_backend());
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [] {
        if (pf_window d = pf_modal_window()) pf_press_item(d, 1);
    });
    ok.start(50);
    pf_window w = cria_janela_principal(1);
    ok.stop();
    ASSERT_NE(w, 0u);
    QWidget* client = qt_client_widget(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(qt_frame_widget(w)));
    run_until(nullptr, 100);
    QImage img = client->grab().toImage();
    shot(client, "empty_window.png");
    // The text's box: dark pixels only, centred both ways within a few pixels.
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "nothing drawn on the empty window";
    EXPECT_NEAR(left + right, img.width() - 1, 4);
    EXPECT_NEAR(top + bottom, img.height() - 1, 4);
    EXPECT_GT(right - left, img.width() / 3);
    pf_post_message(w, PF_COMMAND, CMD_EXIT, PF_NOTIFY_MENU);
    laco_mensagens();
    qt_uninstall();
    fs::current_path("/");
    fs::remove_all(dir);
}

// Points print as (x, y) in failures.
void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }

namespace {

// The game started under Qt in a fresh directory holding the 40x40 and 10x10 lists, the about
// box closed with OK by a player who clicks every modal dialog's OK (and every message box's
// default button), after `on_dialog` had a look at it.
struct QtGame : ::testing::Test {
    fs::path dir;
    std::function<void(pf_window)> on_dialog;
    QTimer player;

    void SetUp() override {
        dir = game_folder_with({"terrav40.rec", "terrav10.rec"});
        ASSERT_TRUE(install_backend());
        QObject::connect(&player, &QTimer::timeout, [this] { play(); });
        player.start(20);
        ASSERT_NE(cria_janela_principal(1), 0u);
    }
    void TearDown() override {
        player.stop();
        qt_uninstall();
        fs::current_path("/");
        fs::remove_all(dir);
    }
    void play() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* mb = qobject_cast<QMessageBox*>(w); mb && mb->isVisible() && mb->defaultButton()) {
                mb->defaultButton()->click();
                return;
            }
        pf_window d = pf_modal_window();
        if (!d) return;
        auto* ok = qobject_cast<QPushButton*>(qt_control_widget(d, ID_OK));
        if (!ok) return;
        if (on_dialog) on_dialog(d);
        ok->click();
    }
    static void command(int id) { pf_send_message(hmae, PF_COMMAND, uintptr_t(id), 0); }
};

}  // namespace

// The tool bar's frame stands (4, 13) dialog units from the top-left corner of the main
// window's client area as the real window has it: maximized as the game shows it (where the
// frame has no border), and restored elsewhere on the screen.
TEST_F(QtGame, ToolBarStandsAtItsOffsetFromTheRealClientArea) {
    QWidget* frame = qt_frame_widget(hmae);
    QWidget* client = qt_client_widget(hmae);
    ASSERT_TRUE(frame && client);
    ASSERT_TRUE(QTest::qWaitFor([frame] { return frame->isMaximized(); }, 3000));
    struct bar_case {
        const char* what;
        bool restored;
        QPoint at;   // of the main window, when restored
    } cases[] = {{"maximized", false, {}}, {"restored and moved", true, {37, 52}}};
    command(CMD_CITY_10);   // a new city opens the tool bar
    for (const bar_case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.restored) {
            fecha_barra();
            lugar_barra = pf_rect{};   // opened as the first time, not where it was left
            frame->showNormal();
            frame->move(c.at);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->isMaximized() && frame->pos() == c.at; }, 3000));
            command(CMD_TOOLS_BAR);
        }
        ASSERT_NE(hDlgBarra, 0u);
        QWidget* bar = qt_frame_widget(hDlgBarra);
        ASSERT_NE(bar, nullptr);
        QPoint want = client->mapToGlobal(QPoint(pf_du_x(4), pf_du_y(13)));
        EXPECT_EQ(bar->frameGeometry().topLeft(), want);
        pf_rect r = pf_window_rect(hDlgBarra);
        EXPECT_EQ(QPoint(r.left, r.top), want);
    }
}

// A lost fourth year beyond the bar: the budget holds the election, and once the result is
// closed the name entry and the list are owned by the budget, the window active then, so the
// real windows stack over it (their native parent and transient parent are the budget's).
TEST_F(QtGame, RecordsAfterALostElectionStackOverTheBudget) {
    command(CMD_CITY_10);
    cidade_que_perde_a_eleicao();
    ultimo = 0;
    struct seen {
        int resource, owner_resource;
        bool native_parent, transient_parent;
    };
    std::vector<seen> dialogs;
    on_dialog = [&](pf_window d) {
        pf_window owner = pf_owner(d);
        QWidget* mine = qt_frame_widget(d);
        QWidget* theirs = qt_frame_widget(owner);
        bool transient = mine && theirs && mine->windowHandle() &&
                         mine->windowHandle()->transientParent() == theirs->windowHandle();
        dialogs.push_back(seen{pf_dialog_resource_of(d), pf_is_dialog(owner) ? pf_dialog_resource_of(owner) : 0,
                               mine && theirs && mine->parentWidget() == theirs, transient});
    };
    command(CMD_PASS_YEAR);
    ASSERT_EQ(dialogs.size(), 4u);
    const int want[][2] = {{DLG_BUDGET, 0}, {DLG_RESULT, DLG_BUDGET}, {DLG_NAME, DLG_BUDGET}, {DLG_TOP_TEN, DLG_BUDGET}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("dialog " + std::to_string(want[i][0]));
        EXPECT_EQ(dialogs[i].resource, want[i][0]);
        EXPECT_EQ(dialogs[i].owner_resource, want[i][1]);
        if (want[i][1]) {
            EXPECT_TRUE(dialogs[i].native_parent);
            EXPECT_TRUE(dialogs[i].transient_parent);
        }
    }
}

namespace {

// Where the screenshots of the data maps and the graphs go (TC_SHOT_DIR), none when unset.
void keep_shot(const QImage& img, const char* name) {
    if (const char* d = std::getenv("TC_SHOT_DIR"); d && *d) img.save(QString(d) + "/" + name + ".png");
}

// A small city along a powered asphalt road from the entrance: houses, their commerce, and a
// road and a house cut off from it; three pumps counted, Beginner, so twelve years can pass.
void lay_a_city() {
    for (int x = 0; x < 8; ++x) {
        matriz[x][2] = TILE_POWERED_ASPHALT_WE;
        vida_util[x][2] = uint8_t(1 + x * 3);
    }
    estx = 0;
    esty = 2;
    for (int x = 0; x < 6; ++x) {
        matriz[x][1] = TILE_HOUSE;
        pop[x][1] = uint8_t(5 + 4 * x);
        taxas[x][1] = 0.5f;
        vida_util[x][1] = uint8_t(2 + 5 * x);
        populacao = int16_t(populacao + pop[x][1]);
    }
    matriz[2][3] = TILE_RESIDENTIAL_BUILDING;
    andares[2][3] = 9;
    pop[2][3] = 40;
    taxas[2][3] = 0.75f;
    vida_util[2][3] = 20;
    populacao = int16_t(populacao + 40);
    for (int x = 4; x < 7; ++x) matriz[x][3] = TILE_COMMERCIAL_LOT;
    matriz[6][6] = TILE_NON_PAVED_WE;
    matriz[6][7] = TILE_HOUSE;
    bombas = 3;
    pracas = 1;
    dinheiro = 500.0f;
    nivel = 0;
    refaz_percurso();
}

QAction* view_action(QMenuBar* bar, int command) {
    return find_action(bar, QString::fromStdString(pf_menu_item_text(pf_get_menu(hmae), command)));
}

}  // namespace

// The View popup in the real window: each data map chosen from it tints the map, F7 goes on to
// the next one; the graphs window opens from it and closes with Escape, its arrows switching
// the panel; the report opens from it as a modal dialog.
TEST(SeeTheCity, ViewPopupDataMapsGraphsAndReport) {
    real_game g;
    ASSERT_TRUE(g.start());
    lay_a_city();
    pf_invalidate(g.w, nullptr, true);
    pf_update_window(g.w);
    run_until(nullptr, 60);
    QMenuBar* bar = qt_menu_bar(g.w);
    ASSERT_NE(bar, nullptr);
    QAction* view = find_action(bar, "&View");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->menu(), nullptr);
    const QImage plain = g.client->grab().toImage();
    keep_shot(plain, "map_plain");
    const struct {
        int command;
        const char* shot;
    } maps[] = {{CMD_VIEW_LINKED, "map_linked"}, {CMD_VIEW_POWER, "map_power"}, {CMD_VIEW_TAXES, "map_taxes"},
                {CMD_VIEW_LIFE, "map_life"},     {CMD_VIEW_FLOORS, "map_floors"}};
    for (const auto& m : maps) {
        SCOPED_TRACE(m.shot);
        QAction* a = view_action(bar, m.command);
        ASSERT_NE(a, nullptr);
        a->trigger();
        ASSERT_TRUE(run_until([&] { return mapa_dados == mapa_do_comando(m.command); }));
        run_until(nullptr, 60);
        EXPECT_TRUE(a->isChecked());
        const QImage shot = g.client->grab().toImage();
        keep_shot(shot, m.shot);
        // The house cut off from the road is tinted where the map speaks of it; the building
        // with nine floors on the floors map.
        const QPoint cut_off = block_centre(6, 7), tall = block_centre(2, 3);
        const bool speaks_of_it = m.command == CMD_VIEW_LINKED || m.command == CMD_VIEW_POWER || m.command == CMD_VIEW_LIFE;
        EXPECT_EQ(shot.pixel(cut_off) != plain.pixel(cut_off), speaks_of_it);
        if (m.command == CMD_VIEW_FLOORS) {
            EXPECT_NE(shot.pixel(tall), plain.pixel(tall));
        }
    }
    // F7 on the map: from the last data map back to the plain one, then the first.
    QTest::mouseClick(g.client, Qt::RightButton, {}, block_centre(9, 9));   // the keyboard to the map
    run_until(nullptr, 60);
    type(Qt::Key_F7);
    EXPECT_EQ(mapa_dados, MAPA_NORMAL);
    type(Qt::Key_F7);
    EXPECT_EQ(mapa_dados, MAPA_LIGADOS);

    // Twelve years, each budget and election closed.
    for (int y = 1; y <= 12; ++y) {
        pf_post_message(g.w, PF_COMMAND, CMD_PASS_YEAR, PF_NOTIFY_MENU);
        ASSERT_TRUE(run_until([y] { return ano == y && !pf_modal_window(); }, 10000)) << y;
    }
    ASSERT_EQ(historia().size(), 12u);

    view_action(bar, CMD_GRAPHS)->trigger();
    ASSERT_TRUE(run_until([] { return hGraficos != 0; }));
    QWidget* graphs = qt_frame_widget(hGraficos);
    ASSERT_NE(graphs, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graphs));
    run_until(nullptr, 100);
    keep_shot(qt_client_widget(hGraficos)->grab().toImage(), "graphs_population");
    graphs->activateWindow();
    QTest::mouseClick(qt_control_widget(hGraficos, ID_GRAPH_CASH), Qt::LeftButton);
    ASSERT_TRUE(run_until([] { return grafico_mostrado() == GRAFICO_DINHEIRO; }));
    type(Qt::Key_Right);
    EXPECT_TRUE(run_until([] { return grafico_mostrado() == GRAFICO_POPULARIDADE; }, 1000));
    run_until(nullptr, 100);
    keep_shot(qt_client_widget(hGraficos)->grab().toImage(), "graphs_popularity");
    type(Qt::Key_Left);
    EXPECT_TRUE(run_until([] { return grafico_mostrado() == GRAFICO_DINHEIRO; }, 1000));
    run_until(nullptr, 100);
    keep_shot(qt_client_widget(hGraficos)->grab().toImage(), "graphs_cash");
    type(Qt::Key_Escape);
    ASSERT_TRUE(run_until([] { return hGraficos == 0; }));

    const size_t before = g.opened().size();
    view_action(bar, CMD_CITY_REPORT)->trigger();
    ASSERT_TRUE(run_until([&] { return g.opened().size() > before; }));
    EXPECT_EQ(g.opened().back(), DLG_REPORT);
    EXPECT_EQ(g.boxes, 0);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
