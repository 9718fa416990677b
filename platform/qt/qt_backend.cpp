// The Qt backend: shows the common platform state (windows, framebuffers, menus, dialog
// controls) with Qt Widgets and turns native input into our posted messages.
//
// Qt event handlers only ever post messages (or report a new client size, which sends
// PF_SIZE at once), and they run only inside wait_events, so the game's procedures are
// always called from our own message loop, never from deep inside Qt.
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_access.h"

#include <clocale>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif
#include <QSignalBlocker>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/internal.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/pointer.h"
#include "platform/window.h"

namespace {

enum class kind { top, popup, dialog };

// What we keep of one of our windows on the native side.
struct native {
    pf_window handle = 0;
    kind k = kind::top;
    QPointer<QWidget> frame;    // the native top-level window
    QPointer<QWidget> client;   // shows the framebuffer (the frame itself for pop-ups and dialogs)
    QPointer<QMenuBar> bar;
    struct control {
        int id;
        int index;   // in the dialog's template order
        QPointer<QWidget> widget;
    };
    std::vector<control> controls;
    bool shown = false;                                         // PF_SIZE only once visible
    int reported_w = -1, reported_h = -1, reported_kind = -1;  // last size sent as PF_SIZE
    bool fixed_pointer = false;   // dialogs and windows whose class has a pointer
    std::vector<QRect> asked;     // what was asked to be shown again since the client's last paint
    bool bar_due = false;         // a top window's menu bar, built when it is first shown
};

class qt_backend;
qt_backend* g_qt = nullptr;
QApplication* g_app = nullptr;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Static texts show '&' as a mnemonic underline in the game's templates; a label without a
// buddy would print it, so single ampersands go and doubled ones become one.
QString static_text(const std::string& s) {
    QString in = QString::fromStdString(s), out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == QLatin1Char('&')) {
            if (i + 1 < in.size() && in[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += in[i];
    }
    return out;
}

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

// Posts PF_KEYDOWN for a key we have a code for; false when the key means nothing to us.
bool post_key(pf_window w, const QKeyEvent* e) {
    int code = key_code(e->key());
    if (!code) return false;
    pf_post_message(w, PF_KEYDOWN, uintptr_t(code), modifier_bits(e->modifiers()));
    return true;
}

void post_press(pf_window w, const QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        pf_post_message(w, PF_LBUTTONDOWN, 0, pf_pack(p.x(), p.y()));
    else if (e->button() == Qt::RightButton)
        pf_post_message(w, PF_RBUTTONDOWN, 0, pf_pack(p.x(), p.y()));
}

void post_move(pf_window w, QWidget* on, const QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    // Without a capture the game only hears of moves over its own client area.
    if (!on->rect().contains(p)) return;
    pf_post_message(w, PF_MOUSEMOVE, 0, pf_pack(p.x(), p.y()));
}

void client_painted(pf_window w);

// Paints the damaged region of w's framebuffer at (0, 0), unscaled; where the widget is larger
// than the framebuffer the window's background shows. The framebuffer's own memory is drawn,
// rectangle by rectangle, each through an image over its own part of it: no copy, no
// conversion loop, and whatever Qt does with an image stays the size of that rectangle.
void paint_framebuffer(QWidget* widget, pf_window w, const QRegion& damaged) {
    client_painted(w);
    QPainter painter(widget);
    const pf_win* win = pf_find(w);
    const pf_image* fb = pf_framebuffer(w);
    QRect have;
    if (fb && fb->w > 0 && fb->h > 0 && fb->px.size() >= size_t(fb->w) * size_t(fb->h)) {
        have = QRect(0, 0, fb->w, fb->h);
        for (const QRect& d : damaged & have) {
            const uint32_t* first = &fb->px[size_t(d.top()) * size_t(fb->w) + size_t(d.left())];
            // 0x00RRGGBB words are what Format_RGB32 reads (its top byte is ignored).
            const QImage part(reinterpret_cast<const uchar*>(first), d.width(), d.height(),
                              qsizetype(fb->w) * qsizetype(sizeof(uint32_t)), QImage::Format_RGB32);
            painter.drawImage(d.topLeft(), part);
        }
    }
    QColor background(QRgb(win ? win->background : PF_WHITE));
    for (const QRect& r : damaged - QRegion(have)) painter.fillRect(r, background);
}

// Keeps the common state's outer rectangle where the native window really is.
void note_moved(pf_window w, const QWidget* frame) {
    pf_win* win = pf_find(w);
    if (!win || !frame->isVisible()) return;
    QPoint at = frame->frameGeometry().topLeft();
    int width = win->outer.width(), height = win->outer.height();
    win->outer = pf_rect{at.x(), at.y(), at.x() + width, at.y() + height};
}

// ---------------------------------------------------------------------------------------------
// The widgets.

// Pop-ups and dialogs have a caption and a close box, nothing to minimize or maximize.
constexpr Qt::WindowFlags small_frame =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The client area of a top-level window: shows the framebuffer, hears the mouse.
class client_view : public QWidget {
public:
    client_view(pf_window w, QWidget* parent) : QWidget(parent), handle_(w) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* e) override { paint_framebuffer(this, handle_, e->region()); }
    void mousePressEvent(QMouseEvent* e) override { post_press(handle_, e); }
    void mouseMoveEvent(QMouseEvent* e) override { post_move(handle_, this, e); }
    void resizeEvent(QResizeEvent* e) override;

private:
    pf_window handle_;
};

// A top-level window: menu bar above the client area.
class top_window : public QMainWindow {
public:
    explicit top_window(pf_window w, QWidget* parent) : QMainWindow(parent), handle_(w) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        // The game decides: PF_CLOSE by default destroys the window.
        e->ignore();
        pf_post_message(handle_, PF_CLOSE, 0, 0);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!post_key(handle_, e)) QMainWindow::keyPressEvent(e);
    }
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override {
        note_moved(handle_, this);
        QMainWindow::moveEvent(e);
    }

private:
    pf_window handle_;
};

// A small floating window owned by another (the scroll window): its whole inside is client.
class popup_window : public QWidget {
public:
    popup_window(pf_window w, QWidget* parent) : QWidget(parent, Qt::Tool | small_frame), handle_(w) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void paintEvent(QPaintEvent* e) override { paint_framebuffer(this, handle_, e->region()); }
    void mousePressEvent(QMouseEvent* e) override { post_press(handle_, e); }
    void mouseMoveEvent(QMouseEvent* e) override { post_move(handle_, this, e); }
    void keyPressEvent(QKeyEvent* e) override {
        if (!post_key(handle_, e)) QWidget::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        pf_post_message(handle_, PF_CLOSE, 0, 0);
    }
    void moveEvent(QMoveEvent* e) override {
        note_moved(handle_, this);
        QWidget::moveEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override;

private:
    pf_window handle_;
};

// A dialog: the framebuffer (grey, plus whatever the game draws) under native controls.
// It never closes or ends itself: Escape and the frame's close become Cancel, Return the
// default button, and the common code decides.
class dialog_window : public QDialog {
public:
    dialog_window(pf_window w, QWidget* parent, bool modeless)
        : QDialog(parent, (modeless ? Qt::Tool : Qt::Dialog) | small_frame), handle_(w) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizeGripEnabled(false);
    }

protected:
    void paintEvent(QPaintEvent* e) override { paint_framebuffer(this, handle_, e->region()); }
    void mousePressEvent(QMouseEvent* e) override { post_press(handle_, e); }
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        pf_post_message(handle_, PF_COMMAND, PF_ID_CANCEL, PF_NOTIFY_MENU);
    }
    void moveEvent(QMoveEvent* e) override {
        note_moved(handle_, this);
        QDialog::moveEvent(e);
    }

private:
    pf_window handle_;
};

// A button of the dialogs that shows a picture at its natural size, centred, and no text.
class picture_button : public QPushButton {
public:
    picture_button(const QPixmap& pm, QWidget* parent) : QPushButton(parent) {
        setIcon(QIcon(pm));
        setIconSize(pm.size());
    }
};

// ---------------------------------------------------------------------------------------------
// The backend.

class qt_backend : public pf_backend {
public:
    qt_backend() {
        clock_.start();
        wake_.setSingleShot(true);
        wake_.setTimerType(Qt::PreciseTimer);
        // The player moving the focus is told to the common state, so the game's focus item
        // is always where the keyboard really is.
        QObject::connect(qApp, &QApplication::focusChanged, &context_,
                         [this](QWidget*, QWidget* now) { note_focus(now); });
    }

    ~qt_backend() override {
        closing_ = true;
        for (auto& [h, n] : natives_) delete n->frame.data();
        natives_.clear();
        for (auto& b : boxes_) delete b.data();
        boxes_.clear();
        for (auto& [path, effect] : sounds_) delete effect;
        sounds_.clear();
    }

    const char* name() const override { return "qt"; }

    int64_t now_ms() override { return clock_.elapsed(); }

    bool wait_events(int64_t deadline_ms) override {
        // Windows destroyed by the game were only hidden; their widgets go now, outside any
        // of their own event handlers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (quit_requested_) return false;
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

    int screen_width() override { return screen_rect().width(); }
    int screen_height() override { return screen_rect().height(); }

    void window_created(pf_window w) override {
        pf_win* win = pf_find(w);
        if (!win) return;
        auto n = std::make_unique<native>();
        n->handle = w;
        QWidget* owner = frame_of(win->owner);
        if (win->is_dialog) {
            make_dialog(*n, *win, owner);
        } else if (win->style & PF_STYLE_OVERLAPPED) {
            make_top(*n, *win, owner);
        } else {
            make_popup(*n, *win, owner);
        }
        n->frame->setWindowTitle(qs(win->title));
        natives_[w] = std::move(n);
        apply_pointer_to(*natives_[w]);
    }

    void window_destroyed(pf_window w) override {
        auto it = natives_.find(w);
        if (it == natives_.end()) return;
        std::unique_ptr<native> n = std::move(it->second);
        natives_.erase(it);
        if (QWidget* f = n->frame.data()) {
            // Hidden now (a modal one gives the input back), deleted once the loop runs.
            f->hide();
            f->deleteLater();
        }
    }

    void window_shown(pf_window w, int mode) override {
        native* n = find(w);
        pf_win* win = pf_find(w);
        if (!n || !win || !n->frame) return;
        QWidget* f = n->frame;
        n->shown = true;
        switch (n->k) {
        case kind::top:
            if (n->bar_due) attach_bar(*n, mode != PF_SHOW_MAXIMIZED);
            if (mode == PF_SHOW_MAXIMIZED)
                f->showMaximized();
            else
                f->show();
            f->raise();
            activate(f);
            if (n->client) n->client->setFocus(Qt::OtherFocusReason);
            break;
        case kind::popup:
            f->show();
            break;
        case kind::dialog:
            if (win->modal) {
                f->setWindowModality(Qt::ApplicationModal);
                f->show();
                f->raise();
                activate(f);
            } else {
                f->setAttribute(Qt::WA_ShowWithoutActivating);
                f->show();
            }
            break;
        }
        apply_focus(*n);
        // The first PF_SIZE comes with the first show, whether or not Qt saw a new size.
        client_resized(w);
    }

    void window_moved(pf_window w) override {
        native* n = find(w);
        pf_win* win = pf_find(w);
        if (!n || !win || !n->frame) return;
        QWidget* f = n->frame;
        f->move(win->outer.left, win->outer.top);
        if (n->k == kind::top) {
            if (n->client && !f->isMaximized()) {
                QSize now = n->client->size();
                f->resize(f->width() + win->client_w - now.width(), f->height() + win->client_h - now.height());
            }
        } else {
            f->setFixedSize(win->client_w, win->client_h);
            f->raise();
        }
    }

    void window_text_changed(pf_window w) override {
        if (native* n = find(w); n && n->frame) n->frame->setWindowTitle(qs(pf_window_text(w)));
    }

    void window_activated(pf_window w) override {
        native* n = find(w);
        if (!n || !n->frame) return;
        n->frame->raise();
        activate(n->frame);
    }

    void present(pf_window w, const pf_rect& r) override {
        native* n = find(w);
        if (!n || !n->client) return;
        // A tick's contexts each show their own small box, often one over another (a car drawn,
        // the block it left redrawn beside it). Boxes already asked for are not asked again, and
        // two that overlap enough become one, so the paint has a few rectangles to copy, not
        // dozens, and Qt's region stays small.
        QRect box(r.left, r.top, r.width(), r.height());
        for (QRect& p : n->asked) {
            if (p.contains(box)) return;
            QRect both = p.united(box);
            if (area(both) <= area(p) + area(box)) {
                p = both;
                n->client->update(both);
                return;
            }
        }
        n->asked.push_back(box);
        n->client->update(box);
    }

    void painted(pf_window w) {
        if (native* n = find(w)) n->asked.clear();
    }

    void menu_changed(pf_window w) override {
        native* n = find(w);
        if (!n || n->k != kind::top || !n->frame) return;
        pf_menu m = pf_get_menu(w);
        auto* top = static_cast<QMainWindow*>(n->frame.data());
        if (n->bar_due) return;   // built as it is then, when the window is shown
        if (!n->bar) {
            if (!m) return;
            n->bar = new QMenuBar(top);
            n->bar->setNativeMenuBar(false);
            top->setMenuBar(n->bar);
        }
        sync_menu(n->bar, m, w);
    }

    void control_changed(pf_window dlg, int id) override {
        native* n = find(dlg);
        if (!n) return;
        refresh_control(*n, id);
        if (pf_focus_item(dlg) == id) apply_focus(*n);
    }

    void dialog_opened(pf_window) override {}
    void dialog_closed(pf_window, int) override {}

    void set_pointer(pf_pointer p) override {
        pointer_ = p;
        for (auto& [h, n] : natives_) apply_pointer_to(*n);
    }

    bool play_sound(const std::string& file) override {
        QString path = QDir::current().absoluteFilePath(qs(file));
        if (!QFileInfo(path).isFile()) return false;
        stop_sound();
        QSoundEffect*& effect = sounds_[path];
        if (!effect) {
            effect = new QSoundEffect();
            effect->setSource(QUrl::fromLocalFile(path));
        }
        effect->play();
        playing_ = effect;
        return true;
    }

    void stop_sound() override {
        if (playing_) playing_->stop();
        playing_ = nullptr;
    }

    void message_box_opened(int box, pf_window owner, const std::string& text, const std::string& caption,
                            unsigned flags) override {
        bool yes_no = (flags & PF_MB_YESNO) != 0;
        auto* mb = new QMessageBox(frame_of(owner));
        mb->setWindowTitle(qs(caption));
        mb->setTextFormat(Qt::PlainText);
        mb->setText(qs(text));
        mb->setIcon((flags & PF_MB_EXCLAMATION) == PF_MB_EXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon);
        if (yes_no) {
            mb->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            mb->setDefaultButton(QMessageBox::Yes);
        } else {
            mb->setStandardButtons(QMessageBox::Ok);
            mb->setDefaultButton(QMessageBox::Ok);
        }
        mb->setWindowModality(Qt::ApplicationModal);
        int fallback = yes_no ? PF_ID_NO : PF_ID_OK;
        auto answered = std::make_shared<bool>(false);
        QObject::connect(mb, &QDialog::finished, mb, [this, mb, box, fallback, answered](int) {
            if (*answered) return;
            *answered = true;
            int answer = fallback;
            switch (mb->standardButton(mb->clickedButton())) {
            case QMessageBox::Yes: answer = PF_ID_YES; break;
            case QMessageBox::No: answer = PF_ID_NO; break;
            case QMessageBox::Ok: answer = PF_ID_OK; break;
            default: break;
            }
            pf_core_answer_box(box, answer);
            mb->hide();
            mb->deleteLater();
        });
        // A box that disappears with its owner still gets an answer, so its loop ends.
        QObject::connect(mb, &QObject::destroyed, [this, box, fallback, answered]() {
            if (*answered || closing_) return;
            *answered = true;
            pf_core_answer_box(box, fallback);
        });
        boxes_.push_back(mb);
        // Shown, not run: the common code's loop waits for the answer.
        mb->show();
        mb->raise();
        activate(mb);
    }

    bool open_document(const std::string& path) override {
        QString absolute = QFileInfo(qs(path)).absoluteFilePath();
        // An argument list, never a shell line: the name may hold any character.
        auto* opener = new QProcess(qApp);
        // Nothing is read from it, so nothing may pile up in a pipe: its output is ours.
        opener->setProcessChannelMode(QProcess::ForwardedChannels);
        opener->setStandardInputFile(QProcess::nullDevice());
        opener->start(QStringLiteral("xdg-open"), {absolute});
        if (!opener->waitForStarted(2000)) {
            delete opener;
            return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
        }
        // The opener hands the file to a viewer and ends; one that ends with an error found
        // no viewer, or no file. One still running after a moment has started something: it
        // is left to run, and deletes itself once it ends.
        if (opener->waitForFinished(1500)) {
            bool ok = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
            delete opener;
            return ok;
        }
        QObject::connect(opener, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), opener,
                         &QObject::deleteLater);
        return true;
    }

    // -----------------------------------------------------------------------------------------

    native* find(pf_window w) {
        auto it = natives_.find(w);
        return it == natives_.end() ? nullptr : it->second.get();
    }

    QWidget* frame_of(pf_window w) {
        native* n = find(w);
        return n ? n->frame.data() : nullptr;
    }

    void request_quit() { quit_requested_ = true; }

    // A native size change of w's client area: PF_SIZE when it differs from the last one.
    void client_resized(pf_window w) {
        native* n = find(w);
        if (!n || !n->shown || n->k == kind::dialog || !n->frame || !n->client) return;
        if (n->frame->isMinimized()) {
            report_size(*n, 0, 0, PF_SIZE_MINIMIZED);
            return;
        }
        int size_kind = n->frame->isMaximized() ? PF_SIZE_MAXIMIZED : PF_SIZE_RESTORED;
        report_size(*n, n->client->width(), n->client->height(), size_kind);
    }

    void dialog_key(pf_window dlg, QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            pf_post_message(dlg, PF_COMMAND, PF_ID_CANCEL, PF_NOTIFY_MENU);
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            pf_press_item(dlg, pf_default_button(dlg));
            return;
        }
        if (!post_key(dlg, e)) e->ignore();
    }

private:
    // Qt counts a window owned by the active one as active already, so activateWindow()
    // would do nothing for a dialog over the main window: ask the window system directly.
    static void activate(QWidget* f) {
        if (QWindow* handle = f->windowHandle())
            handle->requestActivate();
        else
            f->activateWindow();
    }

    static int64_t area(const QRect& r) { return int64_t(r.width()) * int64_t(r.height()); }

    static QRect screen_rect() {
        QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->geometry() : QRect(0, 0, 1024, 768);
    }

    void report_size(native& n, int width, int height, int size_kind) {
        if (width == n.reported_w && height == n.reported_h && size_kind == n.reported_kind) return;
        n.reported_w = width;
        n.reported_h = height;
        n.reported_kind = size_kind;
        pf_core_client_resized(n.handle, width, height, size_kind);
    }

    void make_top(native& n, const pf_win& win, QWidget* owner) {
        n.k = kind::top;
        auto* top = new top_window(win.handle, owner);
        if (owner) top->setWindowFlag(Qt::Window);
        auto* client = new client_view(win.handle, top);
        top->setCentralWidget(client);
        n.frame = top;
        n.client = client;
        // The menu bar waits for the window's first show: building its menus and measuring it
        // loads the fonts, and a window that is not shown yet (the main window while its about
        // box opens) does not need them.
        n.bar_due = pf_get_menu(win.handle) != 0;
        if (pf_picture icon = pf_load_picture(300)) {
            if (const pf_image* img = pf_picture_image(icon)) top->setWindowIcon(QIcon(to_pixmap(*img)));
            pf_delete_picture(icon);
        }
        n.fixed_pointer = win.class_pointer != 0;
        top->move(win.outer.left, win.outer.top);
        top->resize(std::max(win.client_w, 1), std::max(win.client_h, 1));
    }

    // Builds the menu bar of a top window from its menu of the moment; the frame grows by the
    // bar's height so the client keeps its size (a maximized window takes the screen's).
    void attach_bar(native& n, bool grow) {
        n.bar_due = false;
        pf_menu m = pf_get_menu(n.handle);
        auto* top = static_cast<QMainWindow*>(n.frame.data());
        if (!m || !top) return;
        n.bar = new QMenuBar(top);
        n.bar->setNativeMenuBar(false);
        top->setMenuBar(n.bar);
        sync_menu(n.bar, m, n.handle);
        if (grow) top->resize(top->width(), top->height() + n.bar->sizeHint().height());
    }

    void make_popup(native& n, const pf_win& win, QWidget* owner) {
        n.k = kind::popup;
        auto* p = new popup_window(win.handle, owner);
        n.frame = p;
        n.client = p;
        n.fixed_pointer = win.class_pointer != 0;
        p->setFixedSize(std::max(win.client_w, 1), std::max(win.client_h, 1));
        p->move(win.outer.left, win.outer.top);
    }

    void make_dialog(native& n, const pf_win& win, QWidget* owner) {
        n.k = kind::dialog;
        auto* d = new dialog_window(win.handle, owner, !win.modal);
        n.frame = d;
        n.client = d;
        n.fixed_pointer = true;
        d->setFixedSize(std::max(win.client_w, 1), std::max(win.client_h, 1));
        d->move(win.outer.left, win.outer.top);
        pf_window dlg = win.handle;
        std::vector<QWidget*> under;   // panels and lines stay below the controls they frame
        for (int i = 0, count = pf_control_count(dlg); i < count; ++i) {
            pf_control_view v = pf_control_at(dlg, i);
            QWidget* c = make_control(d, dlg, v);
            if (!c) continue;
            c->setGeometry(pf_du_x(v.t.x), pf_du_y(v.t.y), pf_du_x(v.t.w), pf_du_y(v.t.h));
            if (v.t.kind == PF_CTL_PANEL || v.t.kind == PF_CTL_VLINE || v.t.kind == PF_CTL_HLINE) under.push_back(c);
            n.controls.push_back(native::control{v.t.id, i, c});
        }
        for (auto it = under.rbegin(); it != under.rend(); ++it) (*it)->lower();
        for (auto& c : n.controls) refresh_widget(pf_control_at(dlg, c.index), c.widget);
    }

    QWidget* make_control(QDialog* d, pf_window dlg, const pf_control_view& v) {
        int id = v.t.id;
        switch (v.t.kind) {
        case PF_CTL_TEXT: {
            auto* l = new QLabel(d);
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            Qt::Alignment a = Qt::AlignLeft;
            if (v.t.style & PF_ALIGN_RIGHT) a = Qt::AlignRight;
            if (v.t.style & PF_ALIGN_CENTER) a = Qt::AlignHCenter;
            l->setAlignment(a | Qt::AlignTop);
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            return l;
        }
        case PF_CTL_BUTTON:
        case PF_CTL_DEFAULT_BUTTON: {
            auto* b = new QPushButton(d);
            b->setAutoDefault(false);
            if (v.t.kind == PF_CTL_DEFAULT_BUTTON) b->setDefault(true);
            QObject::connect(b, &QPushButton::clicked, b, [dlg, id]() { pf_press_item(dlg, id); });
            return b;
        }
        case PF_CTL_PICTURE_BUTTON: {
            QPixmap pm;
            if (pf_picture p = pf_load_picture(id + 1000)) {
                if (const pf_image* img = pf_picture_image(p)) pm = to_pixmap(*img);
                pf_delete_picture(p);
            }
            auto* b = new picture_button(pm, d);
            b->setAutoDefault(false);
            QObject::connect(b, &QPushButton::clicked, b, [dlg, id]() { pf_press_item(dlg, id); });
            return b;
        }
        case PF_CTL_PANEL: {
            auto* f = new QFrame(d);
            f->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            // The game draws inside some panels on the framebuffer: the panel only frames it.
            f->setAutoFillBackground(false);
            f->setAttribute(Qt::WA_TransparentForMouseEvents);
            return f;
        }
        case PF_CTL_VLINE:
        case PF_CTL_HLINE: {
            auto* f = new QFrame(d);
            f->setFrameStyle((v.t.kind == PF_CTL_VLINE ? QFrame::VLine : QFrame::HLine) | QFrame::Sunken);
            f->setAttribute(Qt::WA_TransparentForMouseEvents);
            return f;
        }
        case PF_CTL_EDIT: {
            auto* e = new QLineEdit(d);
            QObject::connect(e, &QLineEdit::textEdited, e, [dlg, id](const QString& text) {
                pf_core_item_typed(dlg, id, text.toStdString());
                pf_post_message(dlg, PF_COMMAND, uintptr_t(id), PF_NOTIFY_EDITCHANGE);
            });
            return e;
        }
        case PF_CTL_COMBO: {
            auto* c = new QComboBox(d);
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setCompleter(nullptr);
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [dlg, id](const QString& text) {
                pf_core_item_typed(dlg, id, text.toStdString());
                pf_post_message(dlg, PF_COMMAND, uintptr_t(id), PF_NOTIFY_EDITCHANGE);
            });
            QObject::connect(c, QOverload<int>::of(&QComboBox::activated), c, [c, dlg, id](int index) {
                pf_core_item_typed(dlg, id, c->itemText(index).toStdString());
                pf_core_item_selected(dlg, id, index);
                pf_post_message(dlg, PF_COMMAND, uintptr_t(id), PF_NOTIFY_SELCHANGE);
            });
            return c;
        }
        case PF_CTL_LIST: {
            auto* l = new QListWidget(d);
            l->setSelectionMode(QAbstractItemView::SingleSelection);
            bool notify = (v.t.style & PF_LIST_NOTIFY) != 0;
            QObject::connect(l, &QListWidget::currentRowChanged, l, [dlg, id, notify](int row) {
                pf_core_item_selected(dlg, id, row);
                if (notify) pf_post_message(dlg, PF_COMMAND, uintptr_t(id), PF_NOTIFY_SELCHANGE);
            });
            QObject::connect(l, &QListWidget::itemDoubleClicked, l, [dlg, id, notify](QListWidgetItem*) {
                if (notify) pf_post_message(dlg, PF_COMMAND, uintptr_t(id), PF_NOTIFY_DBLCLK);
            });
            return l;
        }
        case PF_CTL_TEXTBOX: {
            auto* t = new QPlainTextEdit(d);
            t->setReadOnly(true);
            t->setLineWrapMode(QPlainTextEdit::NoWrap);
            QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            fixed.setStyleHint(QFont::Monospace);
            fixed.setFixedPitch(true);
            t->setFont(fixed);
            t->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            return t;
        }
        }
        return nullptr;
    }

    // Brings one native control up to date with the common state, without echoing signals.
    static void refresh_widget(const pf_control_view& v, QWidget* c) {
        if (!c) return;
        QSignalBlocker block(c);
        QStringList items;
        for (const std::string& s : v.items) items << qs(s);
        switch (v.t.kind) {
        case PF_CTL_TEXT: static_cast<QLabel*>(c)->setText(static_text(v.text)); break;
        case PF_CTL_BUTTON:
        case PF_CTL_DEFAULT_BUTTON: static_cast<QPushButton*>(c)->setText(qs(v.text)); break;
        case PF_CTL_PICTURE_BUTTON:
        case PF_CTL_PANEL:
        case PF_CTL_VLINE:
        case PF_CTL_HLINE: break;
        case PF_CTL_EDIT: {
            auto* e = static_cast<QLineEdit*>(c);
            if (e->text() != qs(v.text)) e->setText(qs(v.text));
            break;
        }
        case PF_CTL_COMBO: {
            auto* cb = static_cast<QComboBox*>(c);
            QSignalBlocker block_edit(cb->lineEdit());
            QStringList now;
            for (int i = 0; i < cb->count(); ++i) now << cb->itemText(i);
            if (now != items) {
                cb->clear();
                cb->addItems(items);
            }
            if (cb->currentText() != qs(v.text)) cb->setEditText(qs(v.text));
            break;
        }
        case PF_CTL_LIST: {
            auto* l = static_cast<QListWidget*>(c);
            QStringList now;
            for (int i = 0; i < l->count(); ++i) now << l->item(i)->text();
            if (now != items) {
                l->clear();
                l->addItems(items);
            }
            if (v.selection >= 0 && v.selection < l->count()) {
                l->setCurrentRow(v.selection);
            } else {
                l->clearSelection();
                l->setCurrentRow(-1);
            }
            break;
        }
        case PF_CTL_TEXTBOX: {
            auto* t = static_cast<QPlainTextEdit*>(c);
            if (t->toPlainText() != qs(v.text)) t->setPlainText(qs(v.text));
            break;
        }
        }
    }

    void refresh_control(native& n, int id) {
        for (auto& c : n.controls)
            if (c.id == id) refresh_widget(pf_control_at(n.handle, c.index), c.widget);
    }

    // Gives Qt's keyboard focus to the game's focus item.
    void apply_focus(native& n) {
        if (n.k != kind::dialog) return;
        int want = pf_focus_item(n.handle);
        if (!want) return;
        for (auto& c : n.controls)
            if (c.id == want && c.widget) {
                if (!c.widget->hasFocus()) c.widget->setFocus(Qt::OtherFocusReason);
                break;
            }
    }

    void note_focus(QWidget* now) {
        if (!now) return;
        for (auto& [h, n] : natives_) {
            if (n->k != kind::dialog) continue;
            for (auto& c : n->controls)
                if (c.widget && c.id > 0 && (c.widget == now || c.widget->isAncestorOf(now))) {
                    if (pf_win* win = pf_find(h)) win->focus = c.id;
                    return;
                }
        }
    }

    // The map's pointer follows the game; dialogs and windows with a class pointer keep the
    // arrow, except for the hourglass, which shows everywhere while the game is busy.
    void apply_pointer_to(native& n) {
        QWidget* target = n.client ? n.client.data() : n.frame.data();
        if (!target) return;
        if (pointer_ == pf_pointer(PF_POINTER_HOURGLASS)) {
            target->setCursor(Qt::WaitCursor);
        } else if (n.fixed_pointer || pointer_ == 0) {
            target->setCursor(Qt::ArrowCursor);
        } else {
            target->setCursor(cursor_for(pointer_));
        }
    }

    QCursor cursor_for(pf_pointer p) {
        int resource = pf_pointer_resource(p);
        if (resource <= 0) return QCursor(resource == -PF_POINTER_HOURGLASS ? Qt::WaitCursor : Qt::ArrowCursor);
        auto it = cursors_.find(resource);
        if (it != cursors_.end()) return it->second;
        QCursor c(Qt::ArrowCursor);
        if (pf_picture pic = pf_load_picture(resource)) {
            int hx = 0, hy = 0;
            pf_pointer_hot_spot(p, &hx, &hy);
            if (const pf_image* img = pf_picture_image(pic)) c = QCursor(to_pixmap(*img), hx, hy);
            pf_delete_picture(pic);
        }
        cursors_.emplace(resource, c);
        return c;
    }

    static QPixmap to_pixmap(const pf_image& img) {
        if (img.w <= 0 || img.h <= 0) return QPixmap();
        QImage q(img.w, img.h, QImage::Format_ARGB32);
        bool has_alpha = img.alpha.size() == img.px.size();
        for (int y = 0; y < img.h; ++y) {
            QRgb* dst = reinterpret_cast<QRgb*>(q.scanLine(y));
            for (int x = 0; x < img.w; ++x) {
                size_t i = size_t(y) * size_t(img.w) + size_t(x);
                uint32_t a = has_alpha ? img.alpha[i] : 0xFFu;
                dst[x] = (a << 24) | (img.px[i] & 0xFFFFFFu);
            }
        }
        return QPixmap::fromImage(q);
    }

    // --- menus -------------------------------------------------------------------------------

    // Makes `container` (the bar or a popup) show menu m. When only texts and states changed
    // the actions are updated in place, so an open popup is not pulled from under the player.
    void sync_menu(QWidget* container, pf_menu m, pf_window w) {
        int count = pf_menu_count(m);
        QList<QAction*> acts = container->actions();
        bool same = acts.size() == count;
        for (int i = 0; same && i < count; ++i) {
            pf_menu_view v = pf_menu_at(m, i);
            QAction* a = acts[i];
            same = a->property("pf_kind").toInt() == v.kind &&
                   (v.kind != PF_MENU_POPUP || a->property("pf_popup").toUInt() == v.popup);
        }
        if (!same) {
            for (QAction* a : acts) {
                container->removeAction(a);
                if (QMenu* sub = a->menu()) {
                    sub->deleteLater();
                } else if (a->parent() == container) {
                    a->deleteLater();
                }
            }
            for (int i = 0; i < count; ++i) container->addAction(make_action(container, pf_menu_at(m, i), w));
            acts = container->actions();
        }
        for (int i = 0; i < count && i < acts.size(); ++i) update_action(acts[i], pf_menu_at(m, i), w);
    }

    QAction* make_action(QWidget* container, const pf_menu_view& v, pf_window w) {
        QAction* a = nullptr;
        if (v.kind == PF_MENU_POPUP) {
            auto* sub = new QMenu(container);
            sub->setProperty("pf_menu", uint(v.popup));
            pf_menu popup = v.popup;
            QObject::connect(sub, &QMenu::aboutToShow, sub, [this, sub, popup, w]() {
                // Popups show the states of the moment, as they are built when opened.
                if (pf_find(w)) sync_menu(sub, popup, w);
            });
            a = sub->menuAction();
            a->setProperty("pf_popup", uint(v.popup));
        } else {
            a = new QAction(container);
            if (v.kind == PF_MENU_SEPARATOR) {
                a->setSeparator(true);
            } else {
                int id = v.id;
                QObject::connect(a, &QAction::triggered, a, [a, w, id]() {
                    pf_menu menu = pf_get_menu(w);
                    if (!menu) return;
                    unsigned state = pf_menu_item_state(menu, id);
                    // The game owns the check marks: undo Qt's own toggling.
                    a->setChecked((state & PF_ITEM_CHECKED) != 0);
                    if (state & PF_ITEM_GRAYED) return;
                    pf_post_message(w, PF_COMMAND, uintptr_t(id), PF_NOTIFY_MENU);
                });
            }
        }
        a->setProperty("pf_kind", v.kind);
        a->setProperty("pf_id", v.id);
        return a;
    }

    void update_action(QAction* a, const pf_menu_view& v, pf_window w) {
        if (v.kind == PF_MENU_SEPARATOR) return;
        a->setProperty("pf_id", v.id);
        // Texts as they are: '&' marks the mnemonic and a tab starts the shortcut column.
        if (a->text() != qs(v.text)) a->setText(qs(v.text));
        a->setEnabled(!(v.state & PF_ITEM_GRAYED));
        if (v.kind == PF_MENU_POPUP) {
            if (QMenu* sub = a->menu()) {
                sub->setTitle(qs(v.text));
                sync_menu(sub, v.popup, w);
            }
            return;
        }
        bool checked = (v.state & PF_ITEM_CHECKED) != 0;
        if (checked) a->setCheckable(true);
        a->setChecked(checked);
        if (!checked) a->setCheckable(false);
    }

    QObject context_;   // owns our connections to application-wide signals
    QElapsedTimer clock_;
    QTimer wake_;
    bool quit_requested_ = false;
    bool closing_ = false;
    std::map<pf_window, std::unique_ptr<native>> natives_;
    std::vector<QPointer<QMessageBox>> boxes_;
    std::map<QString, QSoundEffect*> sounds_;
    QSoundEffect* playing_ = nullptr;
    pf_pointer pointer_ = 0;
    std::map<int, QCursor> cursors_;
};

void client_painted(pf_window w) {
    if (g_qt) g_qt->painted(w);
}

void client_view::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (g_qt) g_qt->client_resized(handle_);
}

void popup_window::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (g_qt) g_qt->client_resized(handle_);
}

void top_window::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && g_qt) g_qt->client_resized(handle_);
}

void dialog_window::keyPressEvent(QKeyEvent* e) {
    if (g_qt) g_qt->dialog_key(handle_, e);
}

// Notices the desktop asking the application to end (the session closing).
class quit_watch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == QCoreApplication::instance() && e->type() == QEvent::Quit && g_qt) {
            // The game writes what it must keep before its loop stops.
            pf_core_session_ending();
            g_qt->request_quit();
        }
        return false;
    }
};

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
            // Lives as long as the process: Qt's own clean-up at exit needs no help from us.
            g_app = new QApplication(argc, argv);
        }
        // Qt takes the player's locale for the whole process; the game's numbers (status line,
        // dialogs, city files) are always written with a decimal point.
        std::setlocale(LC_NUMERIC, "C");
        QApplication::setQuitOnLastWindowClosed(false);
        g_app->installEventFilter(new quit_watch(g_app));
#ifndef QT_NO_SESSIONMANAGER
        // The session is closing: the game keeps its work now, as the session manager waits.
        QObject::connect(g_app, &QGuiApplication::commitDataRequest, g_app,
                         [](QSessionManager&) { pf_core_session_ending(); });
#endif
        QObject::connect(g_app, &QCoreApplication::aboutToQuit, g_app, []() { pf_core_session_ending(); });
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
