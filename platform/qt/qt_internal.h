// What the files of the Qt backend share: our record of a native window, the backend class, helpers.
//
// The Qt backend: shows the common platform state (windows, framebuffers, menus, dialog
// controls) with Qt Widgets and turns native input into our posted messages.
//
// Qt event handlers only ever post messages (or report a new client size, which sends
// PF_SIZE at once), and they run only inside wait_events, so the game's procedures are
// always called from our own message loop, never from deep inside Qt.
#pragma once

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/input_watch.h"
#include "platform/internal.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/pointer.h"
#include "platform/window.h"
#include "platform/qt/qt_x11.h"

namespace tc_qt {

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
    std::vector<QRect> due;       // boxes of the client to show once the game's turn is done
    bool painted = false;         // Qt painted the client since it was shown or sized
    bool bar_due = false;         // a top window's menu bar, built when it is first shown
    bool direct = false;          // the client is a window of its own the backend puts pixels on
    std::unique_ptr<x_target> x;  // that window, while direct
    QObject* exposes = nullptr;   // owned by the frame: keeps the client out of its exposes
};

class qt_backend;
extern qt_backend* g_qt;

// What a widget is to assistive technology when Qt's own idea does not say it
// (qt_accessibility.cpp): a window's table of cells, the status line, a tool bar, a window
// whose tip areas are buttons, a top-level window (which shows the status line among its
// children), a picture button, a dialog (whose panels and lines it leaves out). Marked when the
// widget is made.
enum class access_kind { table = 1, status, tool_bar, areas, frame, picture, dialog };
// A widget with this property set only frames others (a panel, a line): assistive technology
// does not hear of it.
extern const char* const decoration_property;
void mark_access(QWidget* w, access_kind k, pf_window handle);
// Makes Qt ask us for the interfaces of marked widgets (once per process).
void install_access();   // the installed backend, null when none

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

// Pop-ups and dialogs have a caption and a close box, nothing to minimize or maximize.
constexpr Qt::WindowFlags small_frame =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Native input turned into our posted messages, for our windows and the dialogs (qt_input.cpp).
// Each input is told to the input watch first (platform/input_watch.h).
void tell(pf_input_kind kind, pf_window w, int id = 0, int x = 0, int y = 0, unsigned flags = 0,
          const std::string& text = std::string());
bool post_key(pf_window w, const QKeyEvent* e);
void post_press(pf_window w, const QMouseEvent* e);
void post_move(pf_window w, QWidget* on, const QMouseEvent* e);

// Presentation shared by our windows and the dialogs (qt_windows.cpp).
void paint_framebuffer(QWidget* widget, pf_window w, const QRegion& damaged);
void client_painted(pf_window w);
void leave_direct(QWidget* client);
void activate_frame(QWidget* f);
void note_moved(pf_window w, const QWidget* frame);

// Qt's warnings about what the machine lacks (an audio device, a program that opens
// documents) said once, in one line of the game's own; every other message goes on to Qt's
// handler (qt_services.cpp).
void install_message_filter();
void say_no_opener();

class qt_backend : public pf_backend {
public:
    // Construction and the clock (qt_backend.cpp).
    qt_backend();
    ~qt_backend() override;
    const char* name() const override;
    int64_t now_ms() override;
    void skip_clock(int64_t ms);   // the clock jumps ahead (tests)

    // The event loop (qt_input.cpp).
    bool wait_events(int64_t deadline_ms) override;

    // Windows and presentation (qt_windows.cpp).
    int screen_width() override;
    int screen_height() override;
    void window_created(pf_window w) override;
    void window_destroyed(pf_window w) override;
    void window_shown(pf_window w, int mode) override;
    void window_moved(pf_window w) override;
    void window_text_changed(pf_window w) override;
    void window_activated(pf_window w) override;

    // What the game drew reaching the screen (qt_present.cpp).
    void present(pf_window w, const pf_rect& r) override;
    void turn_done() override;

    // Menus (qt_menus.cpp).
    void menu_changed(pf_window w) override;

    // Dialogs and their controls (qt_controls.cpp).
    void control_changed(pf_window dlg, int id) override;
    void dialog_opened(pf_window) override;
    void dialog_closed(pf_window, int) override;

    // Pointers, sound, message boxes, the document viewer (qt_services.cpp).
    void set_pointer(pf_pointer p) override;
    bool play_sound(const std::string& file) override;
    void stop_sound() override;
    void release_sounds();   // the backend's end: every sound stopped, waited for and deleted
    void message_box_opened(int box, pf_window owner, const std::string& text, const std::string& caption,
                            unsigned flags) override;
    bool open_document(const std::string& path) override;

    // Assistive technology (qt_accessibility.cpp).
    void grid_changed(pf_window w) override;
    void grid_focus_moved(pf_window w) override;
    void announce(pf_window w, const std::string& text) override;

    // -----------------------------------------------------------------------------------------

    native* find(pf_window w);                    // qt_backend.cpp
    QWidget* frame_of(pf_window w);               // qt_backend.cpp
    void request_quit();                          // qt_services.cpp
    void client_resized(pf_window w);             // qt_windows.cpp
    void painted(pf_window w);                    // qt_present.cpp
    bool show_exposed(pf_window w, const QRegion& region);   // qt_present.cpp
    void screen_changed(pf_window w);                        // qt_present.cpp
    void dialog_key(pf_window dlg, QKeyEvent* e); // qt_controls.cpp

private:
    // qt_windows.cpp
    static void activate(QWidget* f);
    static QRect screen_rect();
    void report_size(native& n, int width, int height, int size_kind);
    void make_top(native& n, const pf_win& win, QWidget* owner);
    void attach_bar(native& n, bool grow);
    void make_popup(native& n, const pf_win& win, QWidget* owner);

    // qt_present.cpp
    void show_due(native& n);
    bool show_directly(native& n, const std::vector<QRect>& boxes);
    bool show_on_x(native& n, const QRect* rects, size_t count);
    void stop_direct(native& n);

    // qt_controls.cpp
    void make_dialog(native& n, const pf_win& win, QWidget* owner);
    QPoint dialog_position(const pf_win& win);
    QWidget* make_control(QDialog* d, pf_window dlg, const pf_control_view& v);
    static void activate_on_press(QPushButton* b, QDialog* d);
    static void refresh_widget(const pf_control_view& v, QWidget* c);
    void refresh_control(native& n, int id);
    void apply_focus(native& n);
    void note_focus(QWidget* now);
    void name_controls(native& n);   // qt_accessibility.cpp

    // qt_services.cpp
    void apply_pointer_to(native& n);
    QCursor cursor_for(pf_pointer p);
    QPixmap button_picture(int resource);
    static QPixmap to_pixmap(const pf_image& img);

    // qt_menus.cpp
    void sync_menu(QWidget* container, pf_menu m, pf_window w);
    static void show_corner(QMenuBar* bar, pf_menu m);
    QAction* make_action(QWidget* container, const pf_menu_view& v, pf_window w);
    void update_action(QAction* a, const pf_menu_view& v, pf_window w);

    QObject context_;   // owns our connections to application-wide signals
    QElapsedTimer clock_;
    int64_t skipped_ = 0;   // added to the clock by skip_clock
    QTimer wake_;
    std::unique_ptr<QSocketNotifier> signal_;   // wakes the wait when a signal asks for the end
    bool quit_requested_ = false;
    bool closing_ = false;
    bool due_ = false;   // some window has boxes to show
    std::vector<QRect> sending_;   // the boxes of one put on an X window, kept from turn to turn
    std::map<pf_window, std::unique_ptr<native>> natives_;
    std::vector<QPointer<QMessageBox>> boxes_;
    std::map<QString, QObject*> sounds_;   // Qt Multimedia's sound effects, by file
    QObject* playing_ = nullptr;
    pf_pointer pointer_ = 0;
    std::map<int, QCursor> cursors_;
    std::map<int, QPixmap> button_pictures_;   // picture buttons' pictures, made once
};

// Notices the desktop asking the application to end (the session closing).
class quit_watch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace tc_qt
