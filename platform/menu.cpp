// Menus and accelerator tables, kept as data; the backends show them their own way.
#include <map>
#include <memory>
#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/translate.h"

namespace {

// An entry of a loaded menu. A popup has id 0 and carries the handle of its own menu in popup; the
// other kinds have popup 0. Lookups by command therefore test kind as well as id.
struct item {
    int kind;          // PF_MENU_ITEM, PF_MENU_POPUP, PF_MENU_SEPARATOR
    int id;
    std::string text;
    unsigned state;
    pf_menu popup;
};

struct menu_data {
    std::vector<item> items;
    std::map<int, std::string> tips;   // tool tips by command, kept across delete and append
    int corner = 0;                    // the item shown at the right end of a bar
};

// Keeps the registered pointer, not a copy, so the entry array must stay alive as long as the
// resource can be loaded.
std::map<int, const pf_menu_entry*> g_menu_resources;
// Bars and popups are both stored here and linked by handle. build holds references into this map
// while it adds more menus, which std::map allows because insertion does not move its elements.
std::map<pf_menu, menu_data> g_menus;
pf_menu g_next_menu = 1;
std::map<int, std::vector<pf_accel_entry>> g_accel_resources;
// Maps a loaded handle to its resource number. The entries are looked up at each key press, so
// registering a resource again also changes the tables already loaded from it.
std::map<pf_accel, int> g_accels;
pf_accel g_next_accel = 1;

// Returns the entry it stopped at, not the one after: a popup's recursion stops on its
// PF_MENU_END, and the caller's ++e steps past that. POPUP, ITEM, END, ITEM, LAST gives the bar
// two entries and the popup one.
const pf_menu_entry* build(const pf_menu_entry* e, menu_data& into) {
    for (; e->kind != PF_MENU_LAST; ++e) {
        if (e->kind == PF_MENU_END) return e;
        if (e->kind == PF_MENU_POPUP) {
            pf_menu sub = g_next_menu++;
            g_menus[sub];
            into.items.push_back(item{PF_MENU_POPUP, 0, e->text ? pf_tr(e->text) : "", e->state, sub});
            e = build(e + 1, g_menus[sub]);
            // The list ended inside a popup; returning at once keeps ++e from running past the
            // last entry.
            if (e->kind == PF_MENU_LAST) return e;
        } else {
            into.items.push_back(item{e->kind, e->id, e->text ? pf_tr(e->text) : "", e->state, 0});
        }
    }
    return e;
}

// Searches depth first in item order, so the first match wins. holder receives the menu that
// directly contains the item and is left untouched on failure. The pointer holds only until that
// menu's items change.
item* find_item(pf_menu m, int id, pf_menu* holder = nullptr) {
    auto it = g_menus.find(m);
    if (it == g_menus.end()) return nullptr;
    for (auto& i : it->second.items) {
        if (i.kind == PF_MENU_ITEM && i.id == id) {
            if (holder) *holder = m;
            return &i;
        }
        if (i.kind == PF_MENU_POPUP) {
            if (item* found = find_item(i.popup, id, holder)) return found;
        }
    }
    return nullptr;
}

}  // namespace

// Registered resources survive, but numbering restarts at 1, so a handle from before the reset may
// name a different menu afterwards.
void pf_menu_reset() {
    g_menus.clear();
    g_accels.clear();
    g_next_menu = 1;
    g_next_accel = 1;
}

void pf_register_menu(int resource, const pf_menu_entry* entries) { g_menu_resources[resource] = entries; }

pf_menu pf_load_menu(int resource) {
    auto it = g_menu_resources.find(resource);
    if (it == g_menu_resources.end()) return 0;
    pf_menu m = g_next_menu++;
    g_menus[m];
    build(it->second, g_menus[m]);
    return m;
}

pf_menu pf_get_menu(pf_window w) {
    pf_win* win = pf_find(w);
    return win ? win->menu : 0;
}

bool pf_enable_menu_item(pf_menu m, int id, unsigned grayed) {
    item* i = find_item(m, id);
    if (!i) return false;
    // Takes just the gray bit from the argument, so a check mark survives: state 3 with
    // PF_ITEM_ENABLED becomes 2.
    i->state = (i->state & ~PF_ITEM_GRAYED) | (grayed & PF_ITEM_GRAYED);
    return true;
}

bool pf_check_menu_item(pf_menu m, int id, bool checked) {
    item* i = find_item(m, id);
    if (!i) return false;
    i->state = checked ? (i->state | PF_ITEM_CHECKED) : (i->state & ~PF_ITEM_CHECKED);
    return true;
}

bool pf_delete_menu_item(pf_menu m, int id) {
    pf_menu holder = 0;
    // The item may sit in a popup, so the erase must work on holder's list. Its tip stays behind
    // for an item appended later with the same id.
    if (!find_item(m, id, &holder)) return false;
    auto& items = g_menus[holder].items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->kind == PF_MENU_ITEM && it->id == id) {
            items.erase(it);
            return true;
        }
    }
    return false;
}

void pf_append_menu_item(pf_menu m, int id, const std::string& text) {
    auto it = g_menus.find(m);
    if (it == g_menus.end()) return;
    it->second.items.push_back(item{PF_MENU_ITEM, id, text, PF_ITEM_ENABLED, 0});
}

void pf_draw_menu_bar(pf_window w) {
    if (pf_find(w) && pf_backend_now()) pf_backend_now()->menu_changed(w);
}

bool pf_menu_item_exists(pf_menu m, int id) { return find_item(m, id) != nullptr; }

unsigned pf_menu_item_state(pf_menu m, int id) {
    item* i = find_item(m, id);
    return i ? i->state : 0;
}

std::string pf_menu_item_text(pf_menu m, int id) {
    item* i = find_item(m, id);
    return i ? i->text : std::string();
}

bool pf_set_menu_item_tip(pf_menu m, int id, const std::string& tip) {
    pf_menu holder = 0;
    if (!find_item(m, id, &holder)) return false;
    g_menus[holder].tips[id] = tip;
    return true;
}

// Looks in m's own tips first, which also answers for a deleted item, then in the menu that holds
// the item. The holder == m test ends the recursion when the holder has no tip either.
std::string pf_menu_item_tip(pf_menu m, int id) {
    auto it = g_menus.find(m);
    if (it == g_menus.end()) return std::string();
    auto t = it->second.tips.find(id);
    if (t != it->second.tips.end()) return t->second;
    pf_menu holder = 0;
    if (!find_item(m, id, &holder) || holder == m) return std::string();
    return pf_menu_item_tip(holder, id);
}

void pf_set_menu_corner(pf_menu m, int id) {
    auto it = g_menus.find(m);
    if (it != g_menus.end()) it->second.corner = id;
}

int pf_menu_corner(pf_menu m) {
    auto it = g_menus.find(m);
    return it == g_menus.end() ? 0 : it->second.corner;
}

int pf_menu_count(pf_menu m) {
    auto it = g_menus.find(m);
    return it == g_menus.end() ? 0 : int(it->second.items.size());
}

pf_menu_view pf_menu_at(pf_menu m, int index) {
    auto it = g_menus.find(m);
    if (it == g_menus.end() || index < 0 || index >= int(it->second.items.size())) return pf_menu_view{};
    const item& i = it->second.items[size_t(index)];
    std::string tip;
    if (i.kind == PF_MENU_ITEM) tip = pf_menu_item_tip(m, i.id);
    return pf_menu_view{i.kind, i.id, i.text, i.state, i.popup, tip};
}

void pf_register_accelerators(int resource, const pf_accel_entry* entries) {
    std::vector<pf_accel_entry> v;
    for (; entries->key; ++entries) v.push_back(*entries);
    g_accel_resources[resource] = v;
}

pf_accel pf_load_accelerators(int resource) {
    if (!g_accel_resources.count(resource)) return 0;
    pf_accel a = g_next_accel++;
    g_accels[a] = resource;
    return a;
}

bool pf_translate_accelerator(pf_window w, pf_accel table, const pf_msg* m) {
    if (m->message != PF_KEYDOWN) return false;
    auto it = g_accels.find(table);
    if (it == g_accels.end()) return false;
    // Modifiers must match exactly: Ctrl+Shift+S does not trigger an entry for Ctrl+S. Other bits
    // of lng are masked off first.
    unsigned mods = unsigned(m->lng) & (PF_MOD_CTRL | PF_MOD_SHIFT | PF_MOD_ALT);
    for (const pf_accel_entry& e : g_accel_resources[it->second]) {
        if (e.key == int(m->word) && e.modifiers == mods) {
            pf_menu menu = pf_get_menu(w);
            // A grayed item's shortcut does nothing, but the key is still taken.
            if (menu && pf_menu_item_exists(menu, e.command) &&
                (pf_menu_item_state(menu, e.command) & PF_ITEM_GRAYED))
                return true;
            pf_send_message(w, PF_COMMAND, uintptr_t(e.command), PF_NOTIFY_ACCELERATOR);
            return true;
        }
    }
    return false;
}
