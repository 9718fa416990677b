// State shared by the common platform code (not for the game).
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/access.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "platform/window.h"

struct pf_control {
    pf_control_template t;
    std::string text;
    std::vector<std::string> items;
    int selection = -1;
    std::string tip;               // tool tip, empty for none
    bool pressed = false;          // a picture button drawn pressed in
    std::string name;              // for assistive technology, when it shows no text (platform/dialog.h)
};

struct pf_area_tip_entry {
    pf_rect area;
    std::string tip;
};

struct pf_win {
    pf_window handle = 0;
    std::string class_name;
    pf_window_proc proc = nullptr;
    pf_dialog_proc dlg_proc = nullptr;
    unsigned class_style = 0;
    pf_color background = PF_WHITE;
    pf_pointer class_pointer = 0;
    std::string title;
    unsigned style = 0;
    pf_rect outer;                 // on the screen
    int client_w = 0, client_h = 0;
    pf_window owner = 0;
    pf_menu menu = 0;
    bool visible = false;
    bool destroying = false;
    // Dialogs.
    bool is_dialog = false;
    bool modal = false;
    int resource = 0;
    bool ended = false;
    int result = 0;
    int focus = 0;
    pf_window active_before = 0;   // a modal dialog: the active window when it opened
    std::vector<pf_control> controls;
    std::vector<pf_area_tip_entry> tips;   // tool tips over parts of the client area
    // The client area as a table of cells, for assistive technology (platform/access.h).
    pf_grid_shape grid_shape = nullptr;
    pf_cell_name cell_name = nullptr;
    std::string grid_title;
    // Painting.
    pf_image fb;
    bool fill_due = false;         // fb is still to be filled with the background, at its size
    pf_rect invalid;               // empty: nothing to paint
    bool erase = false;
    pf_rect erase_due;             // asked for by the paint in progress, not yet done
};

pf_win* pf_find(pf_window w);
pf_win* pf_alloc_window();
void pf_set_client_size(pf_win* w, int cw, int ch);
pf_control* pf_find_control(pf_window dlg, int id);
// Frame sizes around the client area of each kind of window.
void pf_frame_of(const pf_win& w, int* dx, int* dy);
// Runs one step of a nested loop; false once the quit message was taken.
bool pf_pump_one();
void pf_remember_modal(pf_window w, bool push);
// A modal dialog shown by its loop becomes the active window; when it ends, the window that
// was active before it (or, when that one is gone, its owner) is active again.
void pf_modal_activated(pf_window dlg);
void pf_modal_deactivated(pf_window dlg);
void pf_menu_reset();
void pf_draw_reset();
void pf_pointer_reset();
void pf_dialog_reset();
