// Window classes, windows, messages, the message loop, timers and screen metrics.
#pragma once
#include <cstdint>
#include <string>
#include "platform/types.h"

// Messages delivered to window procedures.
enum : unsigned {
    PF_CREATE = 1,     // sent while the window is being created, before it is shown
    PF_DESTROY,        // sent when the window is destroyed
    PF_SIZE,           // word: PF_SIZE_*, long: pf_pack(client width, client height)
    PF_PAINT,          // part of the client area is invalid; call pf_begin_paint / pf_end_paint
    PF_CLOSE,          // the player closed the window from its frame; default: destroy it
    PF_COMMAND,        // word: command or control number, long: notification (PF_NOTIFY_*)
    PF_TIMER,          // word: timer number
    PF_MOUSEMOVE,      // word: PF_MOVE_* buttons held, long: pf_pack(x, y) in client pixels
    PF_LBUTTONDOWN,    // long: pf_pack(x, y)
    PF_RBUTTONDOWN,    // long: pf_pack(x, y)
    PF_KEYDOWN,        // word: PF_KEY_* or a letter/digit in upper case, long: PF_MOD_* bits
    PF_CHAR,           // word: the character typed
    PF_INITDIALOG,     // sent to a dialog procedure once its controls exist
    PF_QUIT,           // ends the message loop; word: exit code
};

// Buttons held during a PF_MOUSEMOVE (its word); 0 when none is.
enum { PF_MOVE_LBUTTON = 1 };

enum { PF_SIZE_RESTORED = 0, PF_SIZE_MINIMIZED = 1, PF_SIZE_MAXIMIZED = 2 };

// Notifications carried in the long parameter of PF_COMMAND.
enum {
    PF_NOTIFY_MENU = 0,        // a menu item or a button
    PF_NOTIFY_ACCELERATOR = 1, // a keyboard accelerator
    PF_NOTIFY_SELCHANGE = 2,   // a list box selection changed
    PF_NOTIFY_DBLCLK = 3,      // a list box item was double-clicked
    PF_NOTIFY_EDITCHANGE = 4,  // the text of an edit or combo box changed
};

// Keys (besides 'A'..'Z' and '0'..'9').
enum {
    PF_KEY_ESCAPE = 0x1B, PF_KEY_RETURN = 0x0D, PF_KEY_TAB = 0x09, PF_KEY_BACK = 0x08,
    PF_KEY_SPACE = 0x20, PF_KEY_LEFT = 0x25, PF_KEY_UP = 0x26, PF_KEY_RIGHT = 0x27,
    PF_KEY_DOWN = 0x28, PF_KEY_DELETE = 0x2E, PF_KEY_F1 = 0x70, // F2..F12 follow
    PF_KEY_MENU = 0x5D,   // the context-menu key
};
enum { PF_MOD_SHIFT = 1, PF_MOD_CTRL = 2, PF_MOD_ALT = 4 };

// Window styles used by the game.
enum : unsigned {
    PF_STYLE_OVERLAPPED = 1u << 0,  // caption, system menu, thick frame, minimize and maximize boxes
    PF_STYLE_POPUP = 1u << 1,       // small floating window with caption and system menu
    PF_STYLE_VISIBLE = 1u << 2,
};
// Class styles.
enum : unsigned { PF_CLASS_REDRAW_ON_RESIZE = 1u << 0 };

enum { PF_SHOW_NORMAL = 1, PF_SHOW_MAXIMIZED = 3 };

typedef intptr_t (*pf_window_proc)(pf_window w, unsigned msg, uintptr_t word, intptr_t lng);

struct pf_msg {
    pf_window window = 0;
    unsigned message = 0;
    uintptr_t word = 0;
    intptr_t lng = 0;
};

struct pf_class {
    const char* name;
    pf_window_proc proc;
    unsigned style;          // PF_CLASS_*
    int icon;                // picture number of the icon, 0 none
    pf_pointer pointer;      // 0: the window sets its own pointer
    pf_color background;     // what painting erases to
    int menu;                // menu resource, 0 none
};

// Registers a class; false when a class of that name exists already.
bool pf_register_class(const pf_class& cls);
bool pf_class_exists(const char* name);

// Creates a window; PF_CREATE is sent before this returns. `menu` < 0 takes the class menu.
// x, y, width, height are the outer rectangle on the screen. Returns 0 when creation failed
// (a PF_CREATE result of -1 also fails it).
pf_window pf_create_window(const char* class_name, const char* title, unsigned style, int x, int y,
                           int width, int height, pf_window owner, int menu = -1);
void pf_destroy_window(pf_window w);
bool pf_is_window(pf_window w);
void pf_show_window(pf_window w, int mode);
void pf_move_window(pf_window w, int x, int y, int width, int height);
void pf_set_topmost(pf_window w);
void pf_set_active(pf_window w);
pf_window pf_active_window();
pf_rect pf_window_rect(pf_window w);     // outer rectangle on the screen
pf_rect pf_client_rect(pf_window w);     // (0, 0, client width, client height)
void pf_set_window_text(pf_window w, const std::string& text);
std::string pf_window_text(pf_window w);
pf_window pf_owner(pf_window w);

// Redraw: invalidate (whole client area when r is null), then pf_update_window paints at once.
void pf_invalidate(pf_window w, const pf_rect* r, bool erase);
void pf_update_window(pf_window w);

intptr_t pf_default_proc(pf_window w, unsigned msg, uintptr_t word, intptr_t lng);
intptr_t pf_send_message(pf_window w, unsigned msg, uintptr_t word, intptr_t lng);
void pf_post_message(pf_window w, unsigned msg, uintptr_t word, intptr_t lng);
void pf_post_quit(int code);

// The loop: false once the quit message is taken (its code is in pf_quit_code).
bool pf_get_message(pf_msg* m);
void pf_translate_message(const pf_msg* m);
intptr_t pf_dispatch_message(const pf_msg* m);
int pf_quit_code();
bool pf_quit_posted();
// Handles every message that is ready now without waiting; used by tests and batch mode.
void pf_pump_pending();

// Timers post PF_TIMER to their window every `ms` milliseconds while they run.
void pf_set_timer(pf_window w, int id, int ms);
void pf_kill_timer(pf_window w, int id);
bool pf_timer_running(pf_window w, int id);

int pf_screen_width();
int pf_screen_height();

// Tool tips over parts of a window's client area (the scroll window's squares): the desktop
// shows the tip of the first area under the pointer after its usual delay.
void pf_set_area_tip(pf_window w, const pf_rect& area, const std::string& tip);
// The tip at client pixel (x, y), empty when no area holds it.
std::string pf_area_tip(pf_window w, int x, int y);
