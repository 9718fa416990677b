// The desktop program with a player who only starts it and leaves: it starts and ends as the
// program does (shell/main.cpp), closes the about box with OK, then does what its mode says
// with a sound and chooses "E&xit" from the Game menu. The clean-exit test runs it many times.
//
//   tc_exit_driver game|bare MODE --dir DIR
//
// game: the whole game. bare: the Qt backend alone, with one window whose "E&xit" does what
//       the game's does for the sound (stop it, then quit): a process that does little else,
//       where a sound released out of order shows most.
// MODE: silent    no sound at all
//       playing   "ding.wav" starts, and Exit comes at once (the sound is read or playing)
//       finished  a sound of a fiftieth of a second, and Exit once it has ended
//       broken    a "wave" file that is not one, and Exit at once
// DIR is the game directory (filled from the installed data, as the program does); the
// driver writes its own sound files there and nowhere else.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/qt/qt_access.h"
#include "platform/qt/qt_backend.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "shell/launcher.h"
#include "tests/gui/silent_wave.h"

namespace {

enum class mode { silent, playing, finished, broken };
mode g_mode = mode::silent;
bool g_bare = false;
pf_window g_bare_window = 0;

pf_window main_window() { return g_bare ? g_bare_window : hmae; }

bool write_file(const char* name, const QByteArray& bytes) {
    QFile f(QString::fromLatin1(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QAction* exit_item() {
    QMenuBar* bar = qt_menu_bar(main_window());
    if (!bar) return nullptr;
    for (QAction* a : bar->actions())
        if (QMenu* m = a->menu())
            for (QAction* b : m->actions())
                if (b->text() == QStringLiteral("E&xit")) return b;
    return nullptr;
}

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
            // The about box at start-up: OK.
            if (auto* ok = qobject_cast<QPushButton*>(qt_control_widget(d, 1))) ok->click();
            return;
        }
        if (!main_window() || !exit_item()) return;
        if (!sound_started_) {
            sound_started_ = true;
            since_.start();
            bool played = true;
            switch (g_mode) {
            case mode::silent: break;
            case mode::playing: played = pf_play_sound("ding.wav"); break;
            case mode::finished: played = pf_play_sound("short.wav"); break;
            case mode::broken: played = pf_play_sound("broken.wav"); break;
            }
            if (!played) std::fprintf(stderr, "tc_exit_driver: the sound was refused\n");
        }
        // A fiftieth of a second of sound has surely ended after a tenth of a second.
        if (g_mode == mode::finished && since_.elapsed() < 100) return;
        tick_.stop();
        exit_item()->trigger();
    }

    QTimer tick_;
    QElapsedTimer since_;
    bool sound_started_ = false;
};

// The driver's own sounds, in the game directory (current by now).
bool write_sounds() {
    if (write_file("short.wav", silent_wave(160)) && write_file("broken.wav", QByteArray("RIFF, but no wave at all")))
        return true;
    std::fprintf(stderr, "tc_exit_driver: cannot write the sounds\n");
    return false;
}

bool install(int& argc, char** argv) {
    if (!qt_install(argc, argv) || !write_sounds()) return false;
    new player(qApp);
    return true;
}

// The bare window: "E&xit" stops the sound and quits, as the game's clean-up does.
enum { MENU_BARE = 1, CMD_EXIT = 418 };
const pf_menu_entry k_bare_menu[] = {
    {PF_MENU_POPUP, 0, "&Game", 0},
    {PF_MENU_ITEM, CMD_EXIT, "E&xit", 0},
    {PF_MENU_END, 0, nullptr, 0},
    {PF_MENU_LAST, 0, nullptr, 0},
};

intptr_t bare_proc(pf_window w, unsigned msg, uintptr_t word, intptr_t lng) {
    if (msg == PF_COMMAND && word == CMD_EXIT) {
        pf_stop_sound();
        pf_post_quit(0);
        return 0;
    }
    return pf_default_proc(w, msg, word, lng);
}

int bare_main(int& argc, char** argv, const char* dir) {
    const char* data = std::getenv("TERRACIDADELA_DATA");
    if (!qt_install(argc, argv) || !data || chdir(dir) != 0) return 1;
    QFile::remove(QStringLiteral("ding.wav"));
    if (!QFile::copy(QString::fromLocal8Bit(data) + QStringLiteral("/game/ding.wav"), QStringLiteral("ding.wav")) ||
        !write_sounds())
        return 1;
    pf_register_menu(MENU_BARE, k_bare_menu);
    pf_register_class(pf_class{"exit driver", bare_proc, 0, 0, 0, PF_WHITE, MENU_BARE});
    g_bare_window = pf_create_window("exit driver", "Exit driver", PF_STYLE_OVERLAPPED, 0, 0, 320, 240, 0);
    if (!g_bare_window) return 1;
    pf_show_window(g_bare_window, PF_SHOW_NORMAL);
    new player(qApp);
    pf_msg m;
    while (pf_get_message(&m)) {
        pf_translate_message(&m);
        pf_dispatch_message(&m);
    }
    return pf_quit_code();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::strcmp(argv[3], "--dir") != 0 ||
        (std::strcmp(argv[1], "game") != 0 && std::strcmp(argv[1], "bare") != 0)) {
        std::fprintf(stderr, "usage: tc_exit_driver game|bare silent|playing|finished|broken --dir DIR\n");
        return 2;
    }
    g_bare = !std::strcmp(argv[1], "bare");
    const char* m = argv[2];
    if (!std::strcmp(m, "silent")) g_mode = mode::silent;
    else if (!std::strcmp(m, "playing")) g_mode = mode::playing;
    else if (!std::strcmp(m, "finished")) g_mode = mode::finished;
    else if (!std::strcmp(m, "broken")) g_mode = mode::broken;
    else {
        std::fprintf(stderr, "tc_exit_driver: unknown mode %s\n", m);
        return 2;
    }
    // What follows the mode is the program's own command line: PROGRAM --dir DIR.
    argv[2] = argv[0];
    int game_argc = argc - 2;
    int code = g_bare ? bare_main(game_argc, argv + 2, argv[4]) : terracidadela_main(game_argc, argv + 2, install);
    // As shell/main.cpp ends.
    qt_shutdown();
    return code;
}
