// Menus (bar, popups, items with & mnemonics and \t shortcut texts) and accelerator tables.
#pragma once
#include <string>
#include "platform/types.h"
#include "platform/window.h"

// Item states.
enum : unsigned { PF_ITEM_ENABLED = 0, PF_ITEM_GRAYED = 1u << 0, PF_ITEM_CHECKED = 1u << 1 };

// A menu resource is a flat list: PF_MENU_POPUP opens a popup that PF_MENU_END closes;
// the list itself ends with an entry of kind PF_MENU_LAST.
enum { PF_MENU_ITEM, PF_MENU_POPUP, PF_MENU_SEPARATOR, PF_MENU_END, PF_MENU_LAST };
struct pf_menu_entry {
    int kind;
    int id;             // command number (items only)
    const char* text;   // items and popups
    unsigned state;     // PF_ITEM_* of the resource
};

void pf_register_menu(int resource, const pf_menu_entry* entries);
pf_menu pf_load_menu(int resource);   // 0 when there is no such resource
pf_menu pf_get_menu(pf_window w);

// Items are found by command number anywhere in the menu and its popups.
bool pf_enable_menu_item(pf_menu m, int id, unsigned grayed);   // PF_ITEM_ENABLED or PF_ITEM_GRAYED
bool pf_check_menu_item(pf_menu m, int id, bool checked);
bool pf_delete_menu_item(pf_menu m, int id);
void pf_append_menu_item(pf_menu m, int id, const std::string& text);  // a text item at the end of the bar
void pf_draw_menu_bar(pf_window w);

bool pf_menu_item_exists(pf_menu m, int id);
unsigned pf_menu_item_state(pf_menu m, int id);   // PF_ITEM_* bits
std::string pf_menu_item_text(pf_menu m, int id);

// The tool tip of item id (empty: none), shown when the pointer rests on the item.
bool pf_set_menu_item_tip(pf_menu m, int id, const std::string& tip);
std::string pf_menu_item_tip(pf_menu m, int id);
// Item id of the bar m is shown whole at the bar's right end, whatever the window's width
// (the menu titles give way first); 0 for none. The item may be deleted and appended again.
void pf_set_menu_corner(pf_menu m, int id);
int pf_menu_corner(pf_menu m);

// Read-back of a whole menu, for the backends and tests.
struct pf_menu_view {
    int kind;           // PF_MENU_ITEM, PF_MENU_POPUP or PF_MENU_SEPARATOR
    int id;
    std::string text;
    unsigned state;
    pf_menu popup;      // for PF_MENU_POPUP
    std::string tip;    // tool tip, empty for none
};
int pf_menu_count(pf_menu m);
pf_menu_view pf_menu_at(pf_menu m, int index);

// Accelerators: a key with modifiers sends a command, unless its menu item is grayed.
struct pf_accel_entry {
    int key;            // 'S', PF_KEY_F1, ...; 0 ends the table
    unsigned modifiers; // PF_MOD_*
    int command;
};
void pf_register_accelerators(int resource, const pf_accel_entry* entries);
pf_accel pf_load_accelerators(int resource);
// When m is a key press matching the table, sends PF_COMMAND to w (unless w's menu grays the
// item) and returns true; otherwise false.
bool pf_translate_accelerator(pf_window w, pf_accel table, const pf_msg* m);
