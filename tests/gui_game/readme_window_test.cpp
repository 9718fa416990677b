// The read-me on a desktop without a text viewer, in the real Qt window: the game shows
// readme.1st in its own read-only, fixed-width, scrollable window, closed by its button.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "tests/temporary_folder.h"
#include "dialogs/readme_window.h"
#include "resources/ids.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/qt/qt_access.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

static int g_argc = 1;
static char g_arg0[] = "tc_readme_gui_tests";
static char* g_argv[] = {g_arg0, nullptr};

namespace {

// What the read-me window showed when it opened.
struct seen_window {
    bool opened = false, read_only = false, fixed_pitch = false, scrolls = false;
    QString text, button;
};

// Closes the about box at start-up, then reads the read-me window and presses its Close.
seen_window run_readme() {
    seen_window s;
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
        pf_window d = pf_modal_window();
        if (!d) return;
        if (pf_dialog_resource_of(d) == DLG_README) {
            auto* text = qobject_cast<QPlainTextEdit*>(qt_control_widget(d, ID_README_TEXT));
            if (!text) return;
            s.opened = true;
            s.read_only = text->isReadOnly();
            // The font asked for; which one matches it is the font configuration's choice.
            s.fixed_pitch = text->font().fixedPitch() && text->font().styleHint() == QFont::Monospace;
            s.scrolls = text->verticalScrollBar()->maximum() > 0;
            s.text = text->toPlainText();
        }
        if (auto* b = qobject_cast<QPushButton*>(qt_control_widget(d, 1))) {
            if (pf_dialog_resource_of(d) == DLG_README) s.button = b->text();
            QTest::mouseClick(b, Qt::LeftButton);
        }
    });
    player.start(50);
    abre_leiame();
    player.stop();
    return s;
}

}  // namespace

// Two machines without a viewer: no opener at all, and an opener that finds no viewer.
TEST(ReadmeWindow, WithoutAViewerTheGameShowsTheFileItself) {
    const std::string tmpl = make_temporary_folder("tc-gui-readme");
    fs::path dir = tmpl;
    fs::create_directory(dir / "bin");
    fs::copy_file(fs::path(TC_DATA_DIR) / "game" / "terrav40.rec", dir / "terrav40.rec");
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\r\n";
    std::ofstream(dir / "readme.1st", std::ios::binary) << text;
    fs::current_path(dir);
    ASSERT_TRUE(qt_install(g_argc, g_argv));
    city_state_reset();
    pf_set_picture_dir(std::string(TC_DATA_DIR) + "/pictures");
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [&] {
        if (pf_window d = pf_modal_window())
            if (auto* b = qobject_cast<QPushButton*>(qt_control_widget(d, 1))) QTest::mouseClick(b, Qt::LeftButton);
    });
    ok.start(50);
    pf_window w = cria_janela_principal(1);
    ok.stop();
    ASSERT_NE(w, 0u);

    const char* old_path = std::getenv("PATH");
    std::string saved_path = old_path ? old_path : "";
    for (bool opener : {false, true}) {
        SCOPED_TRACE(opener ? "an opener that finds no viewer" : "no opener");
        if (opener) {
            std::ofstream(dir / "bin" / "xdg-open") << "#!/bin/sh\necho 'no method available' >&2\nexit 3\n";
            fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
        }
        ::setenv("PATH", (dir / "bin").c_str(), 1);
        seen_window s = run_readme();
        ::setenv("PATH", saved_path.c_str(), 1);
        EXPECT_TRUE(s.opened);
        EXPECT_TRUE(s.read_only);
        EXPECT_TRUE(s.fixed_pitch);
        EXPECT_TRUE(s.scrolls);
        EXPECT_EQ(s.button, "Close");
        EXPECT_TRUE(s.text.startsWith("line 0\nline 1\n")) << s.text.left(40).toStdString();
        EXPECT_FALSE(s.text.contains('\r'));
        EXPECT_EQ(pf_modal_window(), 0u);
    }
    encerra();
    EXPECT_EQ(laco_mensagens(), 0);
    qt_uninstall();
    fs::current_path("/");
    fs::remove_all(dir);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
