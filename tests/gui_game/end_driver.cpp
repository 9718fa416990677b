// The desktop program with a city in play, left running until something ends it from outside:
// it starts as the program does (shell/main.cpp), closes the about box with OK, starts a new
// 10x10 city and, once the city is in play, writes "ready" in the game directory. The test of
// the game's end by a signal or a lost display runs it.
//
//   tc_end_driver --dir DIR
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include "model/city_state.h"
#include "persistence/autosave.h"
#include "platform/dialog.h"
#include "platform/qt/qt_access.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "shell/launcher.h"

namespace {

// The player looks every few milliseconds, from inside whatever loop the game runs: OK for the
// about box, then a new 10x10 city, then "ready" once it is in play.
bool install(int& argc, char** argv) {
    if (!qt_install(argc, argv)) return false;
    auto* look = new QTimer(qApp);
    QObject::connect(look, &QTimer::timeout, [look] {
        static bool asked = false;
        pf_window about = pf_modal_window();
        auto* ok = about ? qobject_cast<QPushButton*>(qt_control_widget(about, 1)) : nullptr;
        if (ok) ok->click();
        if (about || !hmae) return;
        if (!asked) pf_post_message(hmae, PF_COMMAND, CMD_CITY_10, 0);
        asked = true;
        if (!cidade_em_jogo()) return;
        look->stop();
        if (FILE* f = std::fopen("ready", "w")) std::fclose(f);
    });
    look->start(5);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int code = terracidadela_main(argc, argv, install);
    qt_shutdown();
    return code;
}
