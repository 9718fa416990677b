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

// The player: one look every few milliseconds, from inside whatever loop the game runs.
class player : public QObject {
public:
    explicit player(QObject* parent) : QObject(parent) {
        QObject::connect(&tick_, &QTimer::timeout, this, [this] { look(); });
        tick_.start(5);
    }

private:
    void look() {
        if (pf_window d = pf_modal_window()) {
            if (auto* ok = qobject_cast<QPushButton*>(qt_control_widget(d, 1))) ok->click();
            return;
        }
        if (!hmae) return;
        if (!asked_) {
            asked_ = true;
            pf_post_message(hmae, PF_COMMAND, CMD_CITY_10, 0);
            return;
        }
        if (!cidade_em_jogo()) return;
        tick_.stop();
        if (FILE* f = std::fopen("ready", "w")) std::fclose(f);
    }

    QTimer tick_;
    bool asked_ = false;
};

bool install(int& argc, char** argv) {
    if (!qt_install(argc, argv)) return false;
    new player(qApp);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int code = terracidadela_main(argc, argv, install);
    qt_shutdown();
    return code;
}
