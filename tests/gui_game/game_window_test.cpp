// The real window: the game starts under Qt, shows its menu bar and ends through "Exit".
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/qt/qt_access.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

static int g_argc = 1;
static char g_arg0[] = "tc_game_gui_tests";
static char* g_argv[] = {g_arg0, nullptr};

namespace {

QAction* find_action(QMenuBar* bar, const QString& text) {
    for (QAction* a : bar->actions()) {
        if (a->text() == text) return a;
        if (QMenu* m = a->menu())
            for (QAction* b : m->actions())
                if (b->text() == text) return b;
    }
    return nullptr;
}

}  // namespace

TEST(GameWindow, StartsWithItsMenuBarAndEndsThroughExit) {
    char tmpl[] = "/tmp/tc-gui-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    fs::copy_file(fs::path(TC_DATA_DIR) / "game" / "terrav40.rec", dir / "terrav40.rec");
    fs::current_path(dir);
    ASSERT_TRUE(qt_install(g_argc, g_argv));
    city_state_reset();
    pf_set_picture_dir(std::string(TC_DATA_DIR) + "/pictures");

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
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0]->text(), "&Game");
    EXPECT_EQ(top[1]->text(), "&Tools");
    EXPECT_EQ(top[2]->text(), "&Pass an year");
    EXPECT_FALSE(top[2]->isEnabled());
    EXPECT_EQ(top[3]->text(), "Year 0 - Popularity 0.0% - D$ 0.00 - Pop.0 - Paving Stones Credit D$ 0.00");
    EXPECT_TRUE(top[3]->isEnabled());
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

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
