// Dialogs built from templates, their controls, and the modal loop.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <algorithm>
#include <map>
#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/translate.h"
#include "platform/message_box.h"

namespace {
// Turns templates registered by resource number into window records with their own controls, runs
// the modal ones in a nested message loop, and gives access to controls by dialog handle and id.
// The game's setters change the record first and then tell the backend, which reads the new state
// back; the pf_core_ calls bring the player's changes the other way. Templates are held by
// pointer, so each must outlive its registration. Handles are looked up again after game code
// runs, since that code may destroy the window.
std::map<int, const pf_dialog_template*> g_templates;

void add_sorted(pf_control& c, const std::string& item) {
    if (c.t.style & PF_LIST_SORTED) {
        auto less = [](const std::string& a, const std::string& b) {
            std::string la = a, lb = b;
            std::transform(la.begin(), la.end(), la.begin(), ::tolower);
            std::transform(lb.begin(), lb.end(), lb.begin(), ::tolower);
            return la < lb;
        };
        // The place is found by binary search, so the items must already be in this order. Equal
        // names go after those present: "ALPHA" added to "Alpha", "beta" lands at index 1.
        c.items.insert(std::upper_bound(c.items.begin(), c.items.end(), item, less), item);
    } else {
        c.items.push_back(item);
    }
}

pf_window make_dialog(int resource, pf_window owner, pf_dialog_proc proc, bool modal) {
    auto it = g_templates.find(resource);
    pf_backend* b = pf_backend_now();
    // Every refusal comes before the window is allocated, so a return of 0 leaves nothing to undo.
    if (it == g_templates.end() || !b || !b->dialog_can_open(resource)) return 0;
    const pf_dialog_template& t = *it->second;
    const pf_rect client = pf_dialog_client_size(t), outer = pf_dialog_outer_size(t);
    pf_win* w = pf_alloc_window();
    pf_window h = w->handle;
    w->class_name = "#dialog";
    w->background = PF_LIGHT_GREY;
    w->title = t.caption ? pf_tr(t.caption) : "";
    w->style = PF_STYLE_POPUP;
    w->owner = owner;
    w->is_dialog = true;
    w->modal = modal;
    w->resource = resource;
    w->dlg_proc = proc;
    pf_set_client_size(w, client.width(), client.height());
    for (const pf_control_template& ct : t.controls) {
        pf_control c;
        // The control gets its own copy of the template's entry; later changes of text or items
        // stay in this window.
        c.t = ct;
        c.text = ct.text ? pf_tr(ct.text) : "";
        w->controls.push_back(c);
    }
    // Placed by the template (modeless, from the owner's client area) or centred (modal).
    int x, y;
    // Centred on the screen by the outer size: 200 pixels wide on a screen of 640 gives x = 220.
    if (modal) {
        x = (pf_screen_width() - outer.width()) / 2;
        y = (pf_screen_height() - outer.height()) / 2;
    } else {
        pf_rect o = pf_window_rect(owner);
        int odx = 0, ody = 0;
        if (pf_win* ow = pf_find(owner)) pf_frame_of(*ow, &odx, &ody);
        // Half the frame's width is taken as one border, and the frame's height less that border
        // as what lies above the client area. With odx 8 and ody 46 the origin moves by 4 and 42;
        // an owner not found adds no frame.
        x = o.left + odx / 2 + pf_du_x(t.x);
        y = o.top + (ody - odx / 2) + pf_du_y(t.y);
    }
    w->outer = pf_rect{x, y, x + outer.width(), y + outer.height()};
    // Told last, when size, place and controls are already in the record for the backend to read.
    b->window_created(h);
    return h;
}
}  // namespace

// The registered templates stay, so a reset does not call for registering them again.
void pf_dialog_reset() {}

void pf_register_dialog(int resource, const pf_dialog_template* t) { g_templates[resource] = t; }

const pf_dialog_template* pf_dialog_resource(int resource) {
    auto it = g_templates.find(resource);
    return it == g_templates.end() ? nullptr : it->second;
}

pf_control* pf_find_control(pf_window dlg, int id) {
    pf_win* w = pf_find(dlg);
    if (!w || !w->is_dialog) return nullptr;
    for (auto& c : w->controls)
        if (c.t.id == id) return &c;
    return nullptr;
}

// Returns only when the dialog is over: -1 when it could not be made, 0 when its window was
// destroyed on the way, else the result in its record.
int pf_dialog_box(int resource, pf_window owner, pf_dialog_proc proc) {
    pf_window h = make_dialog(resource, owner, proc, true);
    if (!h) return -1;
    pf_remember_modal(h, true);
    if (proc) proc(h, PF_INITDIALOG, 0, 0);
    // Looked up afresh, because the procedure may have destroyed the window during PF_INITDIALOG.
    pf_win* w = pf_find(h);
    if (w && !w->ended) {
        w->visible = true;
        pf_modal_activated(h);
        pf_backend_now()->window_shown(h, PF_SHOW_NORMAL);
        pf_backend_now()->dialog_opened(h);
        // Any message may end or destroy the dialog, so both are checked before each pump.
        while ((w = pf_find(h)) && !w->ended) {
            if (!pf_pump_one()) break;
        }
    } else if (w) {
        // Ended during PF_INITDIALOG: it is never shown, but the backend still hears of the
        // opening that the dialog_closed below matches.
        pf_backend_now()->dialog_opened(h);
    }
    // The result must be taken before pf_destroy_window, while the record still exists.
    int result = w ? w->result : 0;
    pf_remember_modal(h, false);
    // pf_end_dialog has already done this for a dialog it ended; here it also covers a loop left
    // in another way.
    pf_modal_deactivated(h);
    if (pf_find(h)) pf_destroy_window(h);
    pf_backend_now()->dialog_closed(h, resource);
    return result;
}

// Runs no loop of its own: the handle comes back right after the initialisation, and the dialog's
// messages are left to the caller's loop.
pf_window pf_create_dialog(int resource, pf_window owner, pf_dialog_proc proc) {
    pf_window h = make_dialog(resource, owner, proc, false);
    if (!h) return 0;
    if (proc) proc(h, PF_INITDIALOG, 0, 0);
    if (pf_win* w = pf_find(h)) {
        w->visible = true;
        pf_backend_now()->window_shown(h, PF_SHOW_NORMAL);
        pf_backend_now()->dialog_opened(h);
    }
    return h;
}

// Only marks the record, so the procedure that calls it still has its window; pf_dialog_box
// destroys a modal one after its loop sees `ended`. A later call replaces the result.
void pf_end_dialog(pf_window dlg, int result) {
    pf_win* w = pf_find(dlg);
    if (!w || !w->is_dialog) return;
    w->ended = true;
    w->result = result;
    // An ended modal dialog gives the activation back at once, before its loop returns.
    if (w->modal) pf_modal_deactivated(dlg);
}

bool pf_is_dialog(pf_window w) {
    pf_win* win = pf_find(w);
    return win && win->is_dialog;
}

int pf_dialog_resource_of(pf_window dlg) {
    pf_win* w = pf_find(dlg);
    return w && w->is_dialog ? w->resource : 0;
}

// True means the message was used up here, dispatched included, so the caller must not dispatch it
// again. False leaves it to the caller.
bool pf_is_dialog_message(pf_window dlg, const pf_msg* m) {
    pf_win* w = pf_find(dlg);
    if (!w || !w->is_dialog || m->window != dlg) return false;
    // Escape and Return pressed with Ctrl or Alt are no shortcuts and are dispatched like other
    // keys.
    if (m->message == PF_KEYDOWN && !(m->lng & (PF_MOD_CTRL | PF_MOD_ALT))) {
        if (m->word == PF_KEY_ESCAPE) {
            pf_send_message(dlg, PF_COMMAND, PF_ID_CANCEL, PF_NOTIFY_MENU);
            return true;
        }
        if (m->word == PF_KEY_RETURN) {
            // Return presses the default button whichever control has the focus.
            pf_send_message(dlg, PF_COMMAND, uintptr_t(pf_default_button(dlg)), PF_NOTIFY_MENU);
            return true;
        }
    }
    pf_dispatch_message(m);
    return true;
}

// The first default button wins; without one, or without the window, the answer is PF_ID_OK.
int pf_default_button(pf_window dlg) {
    pf_win* w = pf_find(dlg);
    if (w)
        for (auto& c : w->controls)
            if (c.t.kind == PF_CTL_DEFAULT_BUTTON) return c.t.id;
    return PF_ID_OK;
}

bool pf_has_item(pf_window dlg, int id) { return pf_find_control(dlg, id) != nullptr; }

// A missing control also answers PF_CTL_TEXT; pf_has_item tells the two apart.
pf_control_kind pf_item_kind(pf_window dlg, int id) {
    pf_control* c = pf_find_control(dlg, id);
    return c ? c->t.kind : PF_CTL_TEXT;
}

void pf_set_item_text(pf_window dlg, int id, const std::string& text) {
    pf_control* c = pf_find_control(dlg, id);
    if (!c) return;
    c->text = text;
    pf_backend_now()->control_changed(dlg, id);
}

std::string pf_item_text(pf_window dlg, int id) {
    pf_control* c = pf_find_control(dlg, id);
    return c ? c->text : std::string();
}

void pf_set_item_tip(pf_window dlg, int id, const std::string& tip) {
    pf_control* c = pf_find_control(dlg, id);
    if (!c) return;
    c->tip = tip;
    pf_backend_now()->control_changed(dlg, id);
}

void pf_set_item_pressed(pf_window dlg, int id, bool pressed) {
    pf_control* c = pf_find_control(dlg, id);
    // An unchanged state stops here, sparing the backend a needless update.
    if (!c || c->pressed == pressed) return;
    c->pressed = pressed;
    pf_backend_now()->control_changed(dlg, id);
}

bool pf_item_pressed(pf_window dlg, int id) {
    pf_control* c = pf_find_control(dlg, id);
    return c && c->pressed;
}

std::string pf_item_tip(pf_window dlg, int id) {
    pf_control* c = pf_find_control(dlg, id);
    return c ? c->tip : std::string();
}

void pf_set_item_name(pf_window dlg, int id, const std::string& name) {
    pf_control* c = pf_find_control(dlg, id);
    if (!c) return;
    c->name = name;
    pf_backend_now()->control_changed(dlg, id);
}

std::string pf_item_name(pf_window dlg, int id) {
    pf_control* c = pf_find_control(dlg, id);
    return c ? c->name : std::string();
}

// The backend already shows this text, so control_changed is not called: it would only echo the
// typing back.
void pf_core_item_typed(pf_window dlg, int id, const std::string& text) {
    if (pf_control* c = pf_find_control(dlg, id)) c->text = text;
}

void pf_core_item_selected(pf_window dlg, int id, int index) {
    if (pf_control* c = pf_find_control(dlg, id))
        c->selection = (index >= 0 && index < int(c->items.size())) ? index : -1;
}

void pf_set_focus_item(pf_window dlg, int id) {
    pf_win* w = pf_find(dlg);
    if (!w || !pf_find_control(dlg, id)) return;
    w->focus = id;
    pf_backend_now()->control_changed(dlg, id);
}

int pf_focus_item(pf_window dlg) {
    pf_win* w = pf_find(dlg);
    return w ? w->focus : 0;
}

// Posted, not sent: the command is handled when the loop reaches it, not within this call.
void pf_press_item(pf_window dlg, int id) { pf_post_message(dlg, PF_COMMAND, uintptr_t(id), PF_NOTIFY_MENU); }

void pf_list_reset(pf_window dlg, int id) {
    pf_control* c = pf_find_control(dlg, id);
    if (!c) return;
    c->items.clear();
    c->selection = -1;
    pf_backend_now()->control_changed(dlg, id);
}

int pf_list_add(pf_window dlg, int id, const std::string& item) {
    pf_control* c = pf_find_control(dlg, id);
    if (!c) return -1;
    add_sorted(*c, item);
    pf_backend_now()->control_changed(dlg, id);
    // The last index is the item's own in an unsorted list; a sorted one may have placed it
    // earlier.
    return int(c->items.size()) - 1;
}

// Refills the list from the current folder and tells the backend once, at the end. A folder that
// cannot be opened leaves the list empty and returns 0.
int pf_list_dir(pf_window dlg, int id, const std::string& pattern, bool dirs) {
    pf_control* c = pf_find_control(dlg, id);
    if (!c) return -1;
    c->items.clear();
    c->selection = -1;
    if (DIR* d = opendir(".")) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            // Only "." is dropped; ".." stays, shown as "[..]" when folders are wanted.
            if (name == ".") continue;
            struct stat st;
            // stat follows links, so a link to a folder counts as a folder; a dangling one fails
            // and is matched as a file.
            bool is_dir = stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            if (is_dir) {
                // Folders skip the pattern. In a sorted list the bracket puts "[maps]" before
                // "a.cid" but after "1.cid".
                if (dirs) add_sorted(*c, "[" + name + "]");
            } else if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
                add_sorted(*c, name);
            }
        }
        closedir(d);
    }
    pf_backend_now()->control_changed(dlg, id);
    return int(c->items.size());
}

int pf_list_count(pf_window dlg, int id) {
    pf_control* c = pf_find_control(dlg, id);
    return c ? int(c->items.size()) : 0;
}

std::string pf_list_text(pf_window dlg, int id, int index) {
    pf_control* c = pf_find_control(dlg, id);
    if (!c || index < 0 || index >= int(c->items.size())) return std::string();
    return c->items[size_t(index)];
}

int pf_list_selection(pf_window dlg, int id) {
    pf_control* c = pf_find_control(dlg, id);
    return c ? c->selection : -1;
}

void pf_list_select(pf_window dlg, int id, int index) {
    pf_control* c = pf_find_control(dlg, id);
    if (!c) return;
    // With 3 items the indexes 0 to 2 select; 3 or -1 clears the selection.
    c->selection = (index >= 0 && index < int(c->items.size())) ? index : -1;
    pf_backend_now()->control_changed(dlg, id);
}

std::vector<std::string> pf_list_items(pf_window dlg, int id) {
    pf_control* c = pf_find_control(dlg, id);
    return c ? c->items : std::vector<std::string>();
}

int pf_control_count(pf_window dlg) {
    pf_win* w = pf_find(dlg);
    return w ? int(w->controls.size()) : 0;
}

// The view holds copies of the texts and items, so later changes to the control do not show in it.
pf_control_view pf_control_at(pf_window dlg, int index) {
    pf_win* w = pf_find(dlg);
    if (!w || index < 0 || index >= int(w->controls.size())) return pf_control_view{};
    const pf_control& c = w->controls[size_t(index)];
    return pf_control_view{c.t, c.text, c.items, c.selection, c.tip, c.pressed, c.name};
}
