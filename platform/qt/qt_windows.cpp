// The Qt backend's windows: the frames, the client widget and the framebuffer shown on it.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <memory>

#include "platform/qt/qt_internal.h"

namespace tc_qt {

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

// Qt counts a window owned by the active one as active already, so activateWindow()
// would do nothing for a dialog over the main window: ask the window system directly.
void activate_frame(QWidget* f) {
    if (QWindow* handle = f->windowHandle())
        handle->requestActivate();
    else
        f->activateWindow();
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

namespace {

// The client area of a top-level window: shows the framebuffer, hears the mouse. Under X,
// unscaled, it is a window of its own that Qt does not paint: the backend puts the framebuffer
// on it (qt_x11.cpp), for the game's boxes and for what the X server asks to see again.
class client_view : public QWidget {
public:
    client_view(pf_window w, QWidget* parent, bool direct) : QWidget(parent), handle_(w), direct_(direct) {
        mark_access(this, access_kind::table, w);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (direct_) {
            setAttribute(Qt::WA_NativeWindow);
            setAttribute(Qt::WA_PaintOnScreen);
            setAttribute(Qt::WA_NoSystemBackground);
        }
    }
    bool direct() const { return direct_; }
    // Back to Qt's own painting (the window went to a scaled screen, or the server's pixels
    // are not the framebuffer's words).
    void leave_direct() {
        if (!direct_) return;
        direct_ = false;
        setAttribute(Qt::WA_PaintOnScreen, false);
        update();
    }
    QPaintEngine* paintEngine() const override { return direct_ ? nullptr : QWidget::paintEngine(); }

protected:
    bool event(QEvent* e) override {
        // On a screen of another device pixel ratio the backend no longer puts the pixels.
        if (e->type() == QEvent::ScreenChangeInternal && direct_ && g_qt) g_qt->screen_changed(handle_);
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent* e) override {
        // Painted into something else (a grab of the widget), Qt's painter goes there.
        if (direct_ && !redirected(nullptr)) {
            if (g_qt) g_qt->show_exposed(handle_, e->region());
            return;
        }
        paint_framebuffer(this, handle_, e->region());
    }
    void mousePressEvent(QMouseEvent* e) override {
        // A press on the map gives the keyboard back to this window, wherever it was.
        if (!window()->isActiveWindow()) activate_frame(window());
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
        post_press(handle_, e);
    }
    void mouseMoveEvent(QMouseEvent* e) override { post_move(handle_, this, e); }
    void resizeEvent(QResizeEvent* e) override;

private:
    pf_window handle_;
    bool direct_;
};

// A top-level window: menu bar above the client area.
class top_window : public QMainWindow {
public:
    explicit top_window(pf_window w, QWidget* parent) : QMainWindow(parent), handle_(w) {
        mark_access(this, access_kind::frame, w);
    }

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

// Keeps a top window's client, when the backend puts it on its own X window, out of what Qt
// shows of the top window when the X server exposes it: Qt would otherwise send its own pixels
// for that area (never seen, the client's window covers them), and first copy them, a whole
// window of them, into a buffer it keeps.
class expose_filter : public QObject {
public:
    expose_filter(QWidget* top, QWidget* client) : QObject(top), top_(top), client_(client) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Expose || sending_ || !top_ || !client_ || o != top_->windowHandle()) return false;
        auto* d = dynamic_cast<client_view*>(client_.data());
        if (!d || !d->direct() || !client_->isVisible()) return false;
        // What the server exposed: Qt keeps it for its own window classes only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        const QRegion exposed = static_cast<QExposeEvent*>(e)->region();
#pragma GCC diagnostic pop
        const QRect covered(client_->mapTo(top_, QPoint(0, 0)), client_->size());
        if (exposed.isNull() || !exposed.intersects(covered)) return false;
        QRegion rest = exposed - covered;
        // An empty region would mean the whole window: one pixel under the client stands in.
        if (rest.isEmpty()) rest = QRect(covered.topLeft(), QSize(1, 1));
        QExposeEvent only(rest);
        sending_ = true;
        QCoreApplication::sendEvent(o, &only);
        sending_ = false;
        return true;
    }

private:
    QPointer<QWidget> top_, client_;
    bool sending_ = false;
};

// A small floating window owned by another (the scroll window): its whole inside is client.
class popup_window : public QWidget {
public:
    popup_window(pf_window w, QWidget* parent) : QWidget(parent, Qt::Tool | small_frame), handle_(w) {
        mark_access(this, access_kind::areas, w);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void paintEvent(QPaintEvent* e) override { paint_framebuffer(this, handle_, e->region()); }
    void mousePressEvent(QMouseEvent* e) override { post_press(handle_, e); }
    void mouseMoveEvent(QMouseEvent* e) override { post_move(handle_, this, e); }
    bool event(QEvent* e) override {
        // The game's tips over parts of the window (the scroll window's squares).
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            std::string tip = pf_area_tip(handle_, help->pos().x(), help->pos().y());
            if (tip.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), qs(tip), this);
            return true;
        }
        return QWidget::event(e);
    }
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

}  // namespace

// The client of a top window stops being put on its X window by the backend.
void leave_direct(QWidget* client) {
    if (auto* c = dynamic_cast<client_view*>(client)) c->leave_direct();
}

// ---------------------------------------------------------------------------------------------
// The backend.

int qt_backend::screen_width() { return screen_rect().width(); }
int qt_backend::screen_height() { return screen_rect().height(); }

void qt_backend::window_created(pf_window w) {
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

void qt_backend::window_destroyed(pf_window w) {
    auto it = natives_.find(w);
    if (it == natives_.end()) return;
    std::unique_ptr<native> n = std::move(it->second);
    natives_.erase(it);
    if (QWidget* f = n->frame.data()) {
        // Hidden now (a modal one gives the input back), deleted once the loop runs. The
        // keyboard goes back to the owner, as the desktop does when an owned window closes.
        bool had_keys = f->isActiveWindow();
        QWidget* owner = f->parentWidget() ? f->parentWidget()->window() : nullptr;
        f->hide();
        f->deleteLater();
        if (had_keys && owner && owner->isVisible() && !closing_) activate(owner);
    }
}

void qt_backend::window_shown(pf_window w, int mode) {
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
        if (n->direct && n->client && !n->exposes && f->windowHandle()) {
            n->exposes = new expose_filter(f, n->client);
            f->windowHandle()->installEventFilter(n->exposes);
        }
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

void qt_backend::window_moved(pf_window w) {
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

void qt_backend::window_text_changed(pf_window w) {
    if (native* n = find(w); n && n->frame) n->frame->setWindowTitle(qs(pf_window_text(w)));
}

void qt_backend::window_activated(pf_window w) {
    native* n = find(w);
    if (!n || !n->frame) return;
    n->frame->raise();
    // Its modeless dialogs (the tool bar) stay above it, as tool palettes do.
    for (auto& [h, other] : natives_) {
        const pf_win* win = pf_find(h);
        if (other.get() != n && other->k == kind::dialog && other->frame && other->frame->isVisible() && win &&
            !win->modal && win->owner == w)
            other->frame->raise();
    }
    activate(n->frame);
}

// A native size change of w's client area: PF_SIZE when it differs from the last one.
void qt_backend::client_resized(pf_window w) {
    native* n = find(w);
    // Until Qt paints the client at its new size, the window's pixels are not its own.
    if (n) n->painted = false;
    if (!n || !n->shown || n->k == kind::dialog || !n->frame || !n->client) return;
    if (n->frame->isMinimized()) {
        report_size(*n, 0, 0, PF_SIZE_MINIMIZED);
        return;
    }
    int size_kind = n->frame->isMaximized() ? PF_SIZE_MAXIMIZED : PF_SIZE_RESTORED;
    report_size(*n, n->client->width(), n->client->height(), size_kind);
}

void qt_backend::activate(QWidget* f) { activate_frame(f); }

QRect qt_backend::screen_rect() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

void qt_backend::report_size(native& n, int width, int height, int size_kind) {
    if (width == n.reported_w && height == n.reported_h && size_kind == n.reported_kind) return;
    n.reported_w = width;
    n.reported_h = height;
    n.reported_kind = size_kind;
    tell(PF_INPUT_RESIZE, n.handle, 0, width, height);
    pf_core_client_resized(n.handle, width, height, size_kind);
}

void qt_backend::make_top(native& n, const pf_win& win, QWidget* owner) {
    n.k = kind::top;
    auto* top = new top_window(win.handle, owner);
    if (owner) top->setWindowFlag(Qt::Window);
    n.direct = x_direct_possible();
    auto* client = new client_view(win.handle, top, n.direct);
    top->setCentralWidget(client);
    n.frame = top;
    n.client = client;
    if (n.direct) n.x = std::make_unique<x_target>();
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
void qt_backend::attach_bar(native& n, bool grow) {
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

void qt_backend::make_popup(native& n, const pf_win& win, QWidget* owner) {
    n.k = kind::popup;
    auto* p = new popup_window(win.handle, owner);
    n.frame = p;
    n.client = p;
    n.fixed_pointer = win.class_pointer != 0;
    p->setFixedSize(std::max(win.client_w, 1), std::max(win.client_h, 1));
    p->move(win.outer.left, win.outer.top);
}

}  // namespace tc_qt
