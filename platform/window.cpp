// Windows, the message queue, timers and the message loop, common to every backend.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/message_box.h"

namespace {

// A timer belongs to a window and an id together, so two windows may use the same id. `due` is an
// absolute time on the backend's now_ms clock.
struct timer_entry {
    pf_window window;
    int id;
    int period;
    int64_t due;
    uint64_t order;   // creation order breaks ties between timers due at once
};

pf_backend* g_backend = nullptr;
std::map<std::string, pf_class> g_classes;
// Each pf_win sits behind its own pointer, so its address stays the same while other windows come
// and go. Keys are ordered, so walks over the map go from the oldest handle to the newest.
std::map<pf_window, std::unique_ptr<pf_win>> g_windows;
// Handles start at 1 because 0 stands for no window. They count upwards and are not given out
// again before a reset, so a stale handle finds nothing instead of a newer window.
pf_window g_next_window = 1;
std::deque<pf_msg> g_queue;
std::vector<timer_entry> g_timers;
uint64_t g_timer_order = 0;
// Set when the loop takes the quit message, not when the message is posted; from then on the loop
// hands out nothing else.
bool g_quit = false;
int g_quit_code = 0;
pf_window g_active = 0;
std::vector<pf_window> g_modal_stack;

void check_backend() {
    if (!g_backend) {
        std::fprintf(stderr, "platform: no backend installed\n");
        std::abort();
    }
}

}  // namespace

void pf_set_backend(pf_backend* b) { g_backend = b; }
pf_backend* pf_backend_now() { return g_backend; }

// Drops the windows without sending PF_DESTROY and without telling the backend, which stays
// installed. Handles start again at 1, so none kept from before may be used afterwards.
void pf_core_reset() {
    g_windows.clear();
    g_classes.clear();
    g_next_window = 1;
    g_queue.clear();
    g_timers.clear();
    g_timer_order = 0;
    g_quit = false;
    g_quit_code = 0;
    g_active = 0;
    g_modal_stack.clear();
    pf_menu_reset();
    pf_draw_reset();
    pf_pointer_reset();
    pf_dialog_reset();
}

// The pointer is good until the window is destroyed. A window procedure may destroy its own
// window, so look the handle up again after sending a message.
pf_win* pf_find(pf_window w) {
    auto it = g_windows.find(w);
    return it == g_windows.end() ? nullptr : it->second.get();
}

// Gives the pixels by which the outer size exceeds the client size. The result depends on the
// style, the dialog flag and the menu, so those must be set before the call.
void pf_frame_of(const pf_win& w, int* dx, int* dy) {
    if (w.style & PF_STYLE_OVERLAPPED) {
        *dx = 8;
        *dy = 8 + 22 + 20;   // frame, caption and menu bar
    } else if (w.is_dialog) {
        *dx = 6;
        *dy = 6 + 22;        // dialog frame and caption
    } else {
        *dx = 2;
        *dy = 2 + 19;        // a small pop-up: thin border and caption
    }
    // The 20 rows of the menu bar count only when there is a menu: an overlapped window loses 50
    // rows with one and 30 without.
    if (!w.menu && (w.style & PF_STYLE_OVERLAPPED)) *dy -= 20;
}

bool pf_register_class(const pf_class& cls) {
    if (g_classes.count(cls.name)) return false;
    g_classes[cls.name] = cls;
    return true;
}

bool pf_class_exists(const char* name) { return g_classes.count(name) != 0; }

// Negative sizes, as from an outer rectangle smaller than its frame, become 0. The pixels are
// dropped and the whole client area becomes invalid, so the next paint redraws everything.
void pf_set_client_size(pf_win* w, int cw, int ch) {
    cw = std::max(cw, 0);
    ch = std::max(ch, 0);
    w->client_w = cw;
    w->client_h = ch;
    w->fb.w = cw;
    w->fb.h = ch;
    // Filled with the background when something first draws or looks at it: a window sized
    // again before that (the main window, maximized as it opens) never fills this size.
    w->fb.px.clear();
    w->fill_due = true;
    w->invalid = pf_rect{0, 0, cw, ch};
    w->erase = true;
}

pf_window pf_create_window(const char* class_name, const char* title, unsigned style, int x, int y,
                           int width, int height, pf_window owner, int menu) {
    check_backend();
    auto cit = g_classes.find(class_name);
    if (cit == g_classes.end()) return 0;
    const pf_class& cls = cit->second;
    auto win = std::make_unique<pf_win>();
    pf_window h = g_next_window++;
    win->handle = h;
    win->class_name = class_name;
    win->proc = cls.proc;
    win->class_style = cls.style;
    win->background = cls.background;
    win->class_pointer = cls.pointer;
    win->title = title ? title : "";
    win->style = style;
    win->owner = owner;
    // A negative `menu` takes the class menu, 0 means no menu at all, and a positive number
    // overrides the class.
    int menu_id = menu < 0 ? cls.menu : menu;
    if (menu_id > 0) win->menu = pf_load_menu(menu_id);
    win->outer = pf_rect{x, y, x + width, y + height};
    // The menu is loaded by now, since the frame height depends on it. With a menu, an overlapped
    // window of 640 x 480 gets a client area of 632 x 430.
    int dx, dy;
    pf_frame_of(*win, &dx, &dy);
    pf_win* raw = win.get();
    // The window goes into the map before the backend and the procedure hear of it, so that both
    // can already use its handle during creation.
    g_windows[h] = std::move(win);
    pf_set_client_size(raw, width - dx, height - dy);
    g_backend->window_created(h);
    if (pf_send_message(h, PF_CREATE, 0, 0) == -1) {
        pf_destroy_window(h);
        return 0;
    }
    // The procedure may have destroyed its own window while handling PF_CREATE; `raw` would then
    // dangle, so the handle is checked instead.
    if (!pf_find(h)) return 0;
    if (style & PF_STYLE_VISIBLE) pf_show_window(h, PF_SHOW_NORMAL);
    return h;
}

void pf_destroy_window(pf_window w) {
    pf_win* win = pf_find(w);
    if (!win || win->destroying) return;
    // Set before any procedure runs: a PF_DESTROY handler that destroys this window again, or its
    // owner, returns at the check above instead of recursing.
    win->destroying = true;
    // Windows owned by this one go first.
    std::vector<pf_window> owned;
    // The handles are collected first because each destruction erases from g_windows, which would
    // break a walk in progress.
    for (auto& [h, other] : g_windows)
        if (other->owner == w) owned.push_back(h);
    for (pf_window o : owned) pf_destroy_window(o);
    // The procedure is called while the window is still in the map, so its handler can still read
    // the title, the owner or the rectangles.
    if (win->is_dialog) {
        if (win->dlg_proc) win->dlg_proc(w, PF_DESTROY, 0, 0);
    } else if (win->proc) {
        win->proc(w, PF_DESTROY, 0, 0);
    }
    // Timers and messages are removed after the procedure has run, so whatever it set or posted
    // for this window during PF_DESTROY goes too.
    g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(),
                                  [w](const timer_entry& t) { return t.window == w; }),
                   g_timers.end());
    g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(),
                                 [w](const pf_msg& m) { return m.window == w && m.message != PF_QUIT; }),
                  g_queue.end());
    if (g_backend) g_backend->window_destroyed(w);
    // A modeless dialog closes when it is destroyed (a modal one when its loop ends).
    if (g_backend && win->is_dialog && !win->modal) g_backend->dialog_closed(w, win->resource);
    // Activity passes to the owner if it still exists, otherwise to no window.
    if (g_active == w) g_active = win->owner && pf_find(win->owner) ? win->owner : 0;
    // This frees the pf_win, so `win` must not be used past this point.
    g_windows.erase(w);
}

// Makes a bare entry with nothing but a handle: no class, no PF_CREATE and no call to the backend.
// The caller fills in the rest.
pf_win* pf_alloc_window() {
    auto win = std::make_unique<pf_win>();
    win->handle = g_next_window++;
    pf_win* raw = win.get();
    g_windows[raw->handle] = std::move(win);
    return raw;
}

bool pf_is_window(pf_window w) { return pf_find(w) != nullptr; }

void pf_show_window(pf_window w, int mode) {
    pf_win* win = pf_find(w);
    if (!win) return;
    win->visible = true;
    g_backend->window_shown(w, mode);
}

// Works from the client size outwards: 800 x 600 in an overlapped window with a menu gives an
// outer size of 808 x 650. Minimizing leaves the outer rectangle alone. PF_SIZE is sent at once,
// after the new size is in place, so the handler reads current values.
void pf_core_client_resized(pf_window w, int width, int height, int size_kind) {
    pf_win* win = pf_find(w);
    if (!win) return;
    int dx, dy;
    pf_frame_of(*win, &dx, &dy);
    if (size_kind != PF_SIZE_MINIMIZED) {
        win->outer.right = win->outer.left + width + dx;
        win->outer.bottom = win->outer.top + height + dy;
    }
    pf_set_client_size(win, width, height);
    pf_send_message(w, PF_SIZE, uintptr_t(size_kind), pf_pack(width, height));
}

// Works from the outer rectangle inwards. A pure move keeps the client size and so the pixels
// already drawn. Unlike pf_core_client_resized, it sends no PF_SIZE itself.
void pf_move_window(pf_window w, int x, int y, int width, int height) {
    pf_win* win = pf_find(w);
    if (!win) return;
    win->outer = pf_rect{x, y, x + width, y + height};
    int dx, dy;
    pf_frame_of(*win, &dx, &dy);
    if (width - dx != win->client_w || height - dy != win->client_h)
        pf_set_client_size(win, width - dx, height - dy);
    g_backend->window_moved(w);
}

void pf_set_topmost(pf_window w) {
    if (pf_find(w)) g_backend->window_moved(w);
}

void pf_set_active(pf_window w) {
    if (!pf_find(w)) return;
    g_active = w;
    g_backend->window_activated(w);
}

pf_window pf_active_window() { return pf_find(g_active) ? g_active : 0; }

// Remembers the window that was active before, so that pf_modal_deactivated can give activity back
// to it.
void pf_modal_activated(pf_window dlg) {
    pf_win* win = pf_find(dlg);
    if (!win) return;
    win->active_before = pf_active_window();
    g_active = dlg;
}

// Must run while the dialog still exists, because `active_before` is stored in it. If another
// window has become active meanwhile, that one is left active.
void pf_modal_deactivated(pf_window dlg) {
    pf_win* win = pf_find(dlg);
    if (!win || g_active != dlg) return;
    if (pf_find(win->active_before))
        g_active = win->active_before;
    else
        g_active = pf_find(win->owner) ? win->owner : 0;
}

pf_rect pf_window_rect(pf_window w) {
    pf_win* win = pf_find(w);
    return win ? win->outer : pf_rect{};
}

pf_rect pf_client_rect(pf_window w) {
    pf_win* win = pf_find(w);
    return win ? pf_rect{0, 0, win->client_w, win->client_h} : pf_rect{};
}

void pf_set_window_text(pf_window w, const std::string& text) {
    pf_win* win = pf_find(w);
    if (!win) return;
    win->title = text;
    g_backend->window_text_changed(w);
}

std::string pf_window_text(pf_window w) {
    pf_win* win = pf_find(w);
    return win ? win->title : std::string();
}

pf_window pf_owner(pf_window w) {
    pf_win* win = pf_find(w);
    return win ? win->owner : 0;
}

// Keeps a single rectangle per window, the box around all invalid parts: (0, 0, 10, 10) joined
// with (50, 50, 60, 60) becomes (0, 0, 60, 60). The request is clipped to the client area first,
// and one that falls wholly outside changes nothing, not even the erase flag.
void pf_invalidate(pf_window w, const pf_rect* r, bool erase) {
    pf_win* win = pf_find(w);
    if (!win) return;
    pf_rect a = r ? *r : pf_rect{0, 0, win->client_w, win->client_h};
    a.left = std::max(a.left, 0);
    a.top = std::max(a.top, 0);
    a.right = std::min(a.right, win->client_w);
    a.bottom = std::min(a.bottom, win->client_h);
    if (a.empty()) return;
    if (win->invalid.empty()) {
        win->invalid = a;
    } else {
        win->invalid.left = std::min(win->invalid.left, a.left);
        win->invalid.top = std::min(win->invalid.top, a.top);
        win->invalid.right = std::max(win->invalid.right, a.right);
        win->invalid.bottom = std::max(win->invalid.bottom, a.bottom);
    }
    // A request to erase is not cancelled by a later one that asks for none.
    if (erase) win->erase = true;
}

// Paints before returning instead of waiting for the loop. A hidden window keeps its invalid area
// until it is shown.
void pf_update_window(pf_window w) {
    pf_win* win = pf_find(w);
    if (!win || !win->visible || win->invalid.empty()) return;
    pf_send_message(w, PF_PAINT, 0, 0);
}

intptr_t pf_default_proc(pf_window w, unsigned msg, uintptr_t, intptr_t) {
    switch (msg) {
    case PF_CLOSE:
        pf_destroy_window(w);
        return 0;
    case PF_PAINT: {
        // Nobody paints: validate, so the loop does not ask again.
        pf_rect r;
        pf_dc dc = pf_begin_paint(w, &r);
        pf_end_paint(w, dc);
        return 0;
    }
    default:
        return 0;
    }
}

intptr_t pf_send_message(pf_window w, unsigned msg, uintptr_t word, intptr_t lng) {
    pf_win* win = pf_find(w);
    if (!win) return 0;
    if (win->is_dialog) {
        // The procedure may destroy the dialog, so `win` is not touched after this call.
        bool handled = win->dlg_proc ? win->dlg_proc(w, msg, word, lng) : false;
        if (!handled) {
            if (msg == PF_PAINT) return pf_default_proc(w, msg, word, lng);
            if (msg == PF_CLOSE) {
                // A dialog's frame close is its Cancel.
                pf_post_message(w, PF_COMMAND, PF_ID_CANCEL, PF_NOTIFY_MENU);
                return 0;
            }
        }
        // For a dialog the result tells whether its procedure handled the message, 1 or 0; for
        // other windows it is the procedure's own value.
        return handled ? 1 : 0;
    }
    return win->proc ? win->proc(w, msg, word, lng) : pf_default_proc(w, msg, word, lng);
}

// The window is not checked here. If it is gone when the message is dispatched, pf_send_message
// finds nothing and returns 0.
void pf_post_message(pf_window w, unsigned msg, uintptr_t word, intptr_t lng) {
    g_queue.push_back(pf_msg{w, msg, word, lng});
}

// Goes to the back of the queue, so messages posted earlier are still delivered before the loop
// ends.
void pf_post_quit(int code) {
    g_queue.push_back(pf_msg{0, PF_QUIT, uintptr_t(code), 0});
}

int pf_quit_code() { return g_quit_code; }
bool pf_quit_posted() { return g_quit; }

// A message ready now, without waiting: posted ones first, then paints, then due timers.
static bool take_ready(pf_msg* m) {
    pf_core_signal_check();   // a signal that asked for the end is answered from the loop
    if (!g_queue.empty()) {
        *m = g_queue.front();
        g_queue.pop_front();
        return true;
    }
    // Paint messages are never queued but made from the invalid area, so many invalidations end in
    // one PF_PAINT. The area is not cleared here: until the window validates it, the same paint
    // comes up again, ahead of the timers.
    for (auto& [h, win] : g_windows) {
        if (win->visible && !win->invalid.empty()) {
            *m = pf_msg{h, PF_PAINT, 0, 0};
            return true;
        }
    }
    if (!g_timers.empty()) {
        int64_t now = g_backend->now_ms();
        timer_entry* best = nullptr;
        for (auto& t : g_timers)
            if (t.due <= now && (!best || t.due < best->due || (t.due == best->due && t.order < best->order)))
                best = &t;
        // With a period of 100 and a due time of 1000, a loop arriving at 1003 sets the next
        // expiry to 1100 and keeps the rhythm. One arriving at 1350 sets it to 1351, not 1100, so
        // the ticks it missed shrink to one.
        if (best) {
            *m = pf_msg{best->window, PF_TIMER, uintptr_t(best->id), 0};
            // One message per expiry; a late loop does not get a burst of ticks.
            best->due = std::max(best->due + best->period, now + 1);
            return true;
        }
    }
    return false;
}

// Returns -1 when no timer runs; wait_events gets this value as its deadline.
int64_t pf_next_timer_due() {
    int64_t best = -1;
    for (auto& t : g_timers)
        if (best < 0 || t.due < best) best = t.due;
    return best;
}

bool pf_get_message(pf_msg* m) {
    check_backend();
    // Once the quit has been taken, each further call returns it again, so nested loops end one
    // after the other.
    if (g_quit) {
        *m = pf_msg{0, PF_QUIT, uintptr_t(g_quit_code), 0};
        return false;
    }
    for (;;) {
        if (take_ready(m)) {
            if (m->message == PF_QUIT) {
                g_quit = true;
                g_quit_code = int(m->word);
                return false;
            }
            return true;
        }
        // Nothing is ready, so the backend is told that the turn is over before it sleeps. After
        // waking, the loop looks again, since a wait may end without a message.
        g_backend->turn_done();
        if (!g_backend->wait_events(pf_next_timer_due())) {
            // No input can come any more: end as if the window had been closed.
            g_quit = true;
            *m = pf_msg{0, PF_QUIT, uintptr_t(g_quit_code), 0};
            return false;
        }
    }
}

void pf_translate_message(const pf_msg* m) {
    if (m->message == PF_KEYDOWN && !(m->lng & (PF_MOD_CTRL | PF_MOD_ALT))) {
        int k = int(m->word);
        if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9') || k == PF_KEY_SPACE) {
            // Key messages carry upper-case letters, so without Shift 'Q' (81) becomes 81 - 65 +
            // 97 = 113, 'q'. Digits and the space pass unchanged, with or without Shift.
            int c = (k >= 'A' && k <= 'Z' && !(m->lng & PF_MOD_SHIFT)) ? k - 'A' + 'a' : k;
            pf_post_message(m->window, PF_CHAR, uintptr_t(c), m->lng);
        }
    }
}

intptr_t pf_dispatch_message(const pf_msg* m) {
    if (m->message == PF_TIMER) {
        // A timer killed after its message was made does not fire.
        if (!pf_timer_running(m->window, int(m->word))) return 0;
    }
    return pf_send_message(m->window, m->message, m->word, m->lng);
}

// One step of a loop: waits for a message, handles it, and returns false once the quit is taken.
bool pf_pump_one() {
    pf_msg m;
    if (!pf_get_message(&m)) return false;
    // Modeless dialogs are offered their messages first, as in the main loop.
    pf_win* target = pf_find(m.window);
    if (target && target->is_dialog && pf_is_dialog_message(m.window, &m)) return true;
    pf_translate_message(&m);
    pf_dispatch_message(&m);
    return true;
}

void pf_pump_pending() {
    pf_msg m;
    // Messages posted by the handlers along the way are handled too, until nothing is ready or the
    // quit is taken.
    while (!g_quit && take_ready(&m)) {
        if (m.message == PF_QUIT) {
            g_quit = true;
            g_quit_code = int(m.word);
            return;
        }
        pf_win* target = pf_find(m.window);
        if (target && target->is_dialog && pf_is_dialog_message(m.window, &m)) continue;
        pf_translate_message(&m);
        pf_dispatch_message(&m);
    }
    if (g_backend) g_backend->turn_done();
}

void pf_set_timer(pf_window w, int id, int ms) {
    if (!pf_find(w)) return;
    int64_t now = g_backend->now_ms();
    // Setting a running timer again changes its period and restarts it from now. It keeps its
    // place in the creation order, and there is never a second entry for the same window and id.
    for (auto& t : g_timers) {
        if (t.window == w && t.id == id) {
            t.period = ms;
            t.due = now + ms;
            return;
        }
    }
    g_timers.push_back(timer_entry{w, id, ms, now + ms, g_timer_order++});
}

void pf_kill_timer(pf_window w, int id) {
    g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(),
                                  [w, id](const timer_entry& t) { return t.window == w && t.id == id; }),
                   g_timers.end());
}

bool pf_timer_running(pf_window w, int id) {
    for (auto& t : g_timers)
        if (t.window == w && t.id == id) return true;
    return false;
}

int pf_screen_width() { check_backend(); return g_backend->screen_width(); }
int pf_screen_height() { check_backend(); return g_backend->screen_height(); }

void pf_remember_modal(pf_window w, bool push) {
    if (push) {
        g_modal_stack.push_back(w);
    } else {
        // The window is removed wherever it stands in the stack, so modal windows need not end in
        // the reverse order of their opening.
        auto it = std::find(g_modal_stack.begin(), g_modal_stack.end(), w);
        if (it != g_modal_stack.end()) g_modal_stack.erase(it);
    }
}

pf_window pf_modal_window() { return g_modal_stack.empty() ? 0 : g_modal_stack.back(); }

void pf_set_area_tip(pf_window w, const pf_rect& area, const std::string& tip) {
    pf_win* win = pf_find(w);
    if (!win) return;
    // The same rectangle gets its text replaced; a different one is appended, even if it overlaps.
    // Where areas overlap, pf_area_tip answers with the one set first.
    for (auto& t : win->tips)
        if (t.area.left == area.left && t.area.top == area.top && t.area.right == area.right &&
            t.area.bottom == area.bottom) {
            t.tip = tip;
            return;
        }
    win->tips.push_back(pf_area_tip_entry{area, tip});
}

std::string pf_area_tip(pf_window w, int x, int y) {
    pf_win* win = pf_find(w);
    if (!win) return std::string();
    // The right and bottom edges are outside the area: with neighbours spanning 0 to 16 and 16 to
    // 32, x = 16 belongs to the second alone.
    for (const auto& t : win->tips)
        if (x >= t.area.left && x < t.area.right && y >= t.area.top && y < t.area.bottom) return t.tip;
    return std::string();
}
