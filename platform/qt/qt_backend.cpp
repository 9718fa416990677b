// The Qt backend object: its construction, install and uninstall, and the read-back of its widgets.
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_access.h"

#include <clocale>

#include <QAbstractEventDispatcher>
#include <QApplication>

#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

#include <cstdlib>

#include "platform/qt/qt_internal.h"

namespace tc_qt {

qt_backend* g_qt = nullptr;
QApplication* g_app = nullptr;
bool g_own_app = false;   // g_app was made here (not found already running)

qt_backend::qt_backend() {
    install_access();
    clock_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    // The player moving the focus is told to the common state, so the game's focus item
    // is always where the keyboard really is.
    QObject::connect(qApp, &QApplication::focusChanged, &context_,
                     [this](QWidget*, QWidget* now) { note_focus(now); });
    // What the game drew shows at the end of its turn; any of Qt's own loops (a menu held
    // open) shows it as well before it sleeps.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, &context_, [this] { turn_done(); });
}

// Everything goes while the application and its audio output still exist: the sounds
// first, then the windows and message boxes.
qt_backend::~qt_backend() {
    closing_ = true;
    release_sounds();
    for (auto& [h, n] : natives_) delete n->frame.data();
    natives_.clear();
    for (auto& b : boxes_) delete b.data();
    boxes_.clear();
}

const char* qt_backend::name() const { return "qt"; }

int64_t qt_backend::now_ms() { return clock_.elapsed() + skipped_; }

void qt_backend::skip_clock(int64_t ms) { skipped_ += ms; }

native* qt_backend::find(pf_window w) {
    auto it = natives_.find(w);
    return it == natives_.end() ? nullptr : it->second.get();
}

QWidget* qt_backend::frame_of(pf_window w) {
    native* n = find(w);
    return n ? n->frame.data() : nullptr;
}

namespace {

bool display_available() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // An explicit platform (offscreen, wayland, xcb...) is Qt's to judge; otherwise a display
    // must be named, because Qt ends the process when it cannot open one.
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

}  // namespace tc_qt

using namespace tc_qt;

bool qt_install(int& argc, char** argv) {
    if (!g_app) {
        if (QCoreApplication::instance()) {
            g_app = qobject_cast<QApplication*>(QCoreApplication::instance());
            if (!g_app) return false;
        } else {
            if (!display_available()) return false;
            // Under X the window's pixels go to the server in the request itself, not through
            // shared memory: with shared memory Qt waits for the server at every paint that
            // touches what the last one showed, which is every tick of the traffic, and the
            // boxes a tick shows are small. The player's own choice stands.
            if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
            // Kept from one backend to the next; qt_shutdown deletes it when the program ends.
            g_app = new QApplication(argc, argv);
            g_own_app = true;
        }
        // Qt takes the player's locale for the whole process; the game's numbers (status line,
        // dialogs, city files) are always written with a decimal point.
        std::setlocale(LC_NUMERIC, "C");
        install_message_filter();
        QApplication::setQuitOnLastWindowClosed(false);
        g_app->installEventFilter(new quit_watch(g_app));
#ifndef QT_NO_SESSIONMANAGER
        // The session is closing: the game keeps its work now, as the session manager waits.
        QObject::connect(g_app, &QGuiApplication::commitDataRequest, g_app,
                         [](QSessionManager&) { pf_core_session_ending(); });
#endif
        QObject::connect(g_app, &QCoreApplication::aboutToQuit, g_app, []() { pf_core_session_ending(); });
        // Qt ends the process with exit() when the display's connection breaks (the server gone):
        // the game is told first, as when the session ends. After a normal end the backend is gone.
        static bool told_at_exit = false;
        if (!told_at_exit) {
            told_at_exit = true;
            std::atexit([] {
                if (g_qt) pf_core_session_ending();
            });
        }
    }
    qt_uninstall();
    pf_core_reset();
    g_qt = new qt_backend();
    pf_set_backend(g_qt);
    return true;
}

void qt_uninstall() {
    if (!g_qt) return;
    if (pf_backend_now() == g_qt) pf_set_backend(nullptr);
    qt_backend* b = g_qt;
    g_qt = nullptr;
    pf_core_reset();
    delete b;
    // Widgets and audio outputs that Qt let go of later (deleted sounds leave theirs).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void qt_shutdown() {
    qt_uninstall();
    if (!g_app) return;
    if (g_own_app) delete g_app;
    g_app = nullptr;
    g_own_app = false;
}

QWidget* qt_frame_widget(pf_window w) { return g_qt ? g_qt->frame_of(w) : nullptr; }

QWidget* qt_client_widget(pf_window w) {
    native* n = g_qt ? g_qt->find(w) : nullptr;
    return n ? n->client.data() : nullptr;
}

QMenuBar* qt_menu_bar(pf_window w) {
    native* n = g_qt ? g_qt->find(w) : nullptr;
    return n ? n->bar.data() : nullptr;
}

QWidget* qt_control_widget(pf_window dlg, int id) {
    native* n = g_qt ? g_qt->find(dlg) : nullptr;
    if (!n) return nullptr;
    for (auto& c : n->controls)
        if (c.id == id) return c.widget.data();
    return nullptr;
}

void qt_skip_clock(int64_t ms) {
    if (g_qt) g_qt->skip_clock(ms);
}
