// The Qt backend's input and event loop: native keys and clicks become our posted messages.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <climits>

#include "platform/qt/qt_internal.h"

namespace tc_qt {

namespace {

// Our key code for a Qt key, 0 for keys the game has no name for.
int key_code(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return PF_KEY_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Escape: return PF_KEY_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter: return PF_KEY_RETURN;
    case Qt::Key_Tab: return PF_KEY_TAB;
    case Qt::Key_Backspace: return PF_KEY_BACK;
    case Qt::Key_Space: return PF_KEY_SPACE;
    case Qt::Key_Left: return PF_KEY_LEFT;
    case Qt::Key_Up: return PF_KEY_UP;
    case Qt::Key_Right: return PF_KEY_RIGHT;
    case Qt::Key_Down: return PF_KEY_DOWN;
    case Qt::Key_Delete: return PF_KEY_DELETE;
    case Qt::Key_Menu: return PF_KEY_MENU;
    default: return 0;
    }
}

int modifier_bits(Qt::KeyboardModifiers m) {
    int bits = 0;
    if (m & Qt::ShiftModifier) bits |= PF_MOD_SHIFT;
    if (m & Qt::ControlModifier) bits |= PF_MOD_CTRL;
    if (m & Qt::AltModifier) bits |= PF_MOD_ALT;
    return bits;
}

}  // namespace

void tell(pf_input_kind kind, pf_window w, int id, int x, int y, unsigned flags, const std::string& text) {
    pf_core_player_input(pf_make_input(kind, w, id, x, y, g_qt ? g_qt->now_ms() : 0, flags, text));
}

// Posts PF_KEYDOWN for a key we have a code for; false when the key means nothing to us.
bool post_key(pf_window w, const QKeyEvent* e) {
    int code = key_code(e->key());
    if (!code) return false;
    int mods = modifier_bits(e->modifiers());
    tell(PF_INPUT_KEY, w, code, 0, 0, unsigned(mods));
    pf_post_message(w, PF_KEYDOWN, uintptr_t(code), mods);
    return true;
}

void post_press(pf_window w, const QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        tell(PF_INPUT_PRESS, w, 0, p.x(), p.y());
        pf_post_message(w, PF_LBUTTONDOWN, 0, pf_pack(p.x(), p.y()));
    } else if (e->button() == Qt::RightButton) {
        tell(PF_INPUT_RPRESS, w, 0, p.x(), p.y());
        pf_post_message(w, PF_RBUTTONDOWN, 0, pf_pack(p.x(), p.y()));
    }
}

void post_move(pf_window w, QWidget* on, const QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    // Without a capture the game only hears of moves over its own client area.
    if (!on->rect().contains(p)) return;
    uintptr_t held = (e->buttons() & Qt::LeftButton) ? PF_MOVE_LBUTTON : 0;
    tell(PF_INPUT_MOVE, w, 0, p.x(), p.y(), unsigned(held));
    pf_post_message(w, PF_MOUSEMOVE, held, pf_pack(p.x(), p.y()));
}

bool qt_backend::wait_events(int64_t deadline_ms) {
    // Windows destroyed by the game were only hidden; their widgets go now, outside any
    // of their own event handlers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (quit_requested_) return false;
    if (!signal_ && pf_core_signal_fd() >= 0) {
        signal_ = std::make_unique<QSocketNotifier>(pf_core_signal_fd(), QSocketNotifier::Read);
        // Once is enough: the common loop answers the signal as soon as this wait returns.
        QObject::connect(signal_.get(), &QSocketNotifier::activated, &context_, [this] { signal_->setEnabled(false); });
    }
    int64_t now = now_ms();
    if (deadline_ms >= 0 && deadline_ms <= now) {
        // A timer is due: only take what is already there, so input is never starved.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return !quit_requested_;
    }
    if (deadline_ms >= 0) wake_.start(int(std::min<int64_t>(deadline_ms - now, INT_MAX)));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wake_.stop();
    return !quit_requested_;
}

}  // namespace tc_qt
