// Dialog templates (data), modal and modeless dialogs, and their controls.
#pragma once
#include <string>
#include <vector>
#include "platform/types.h"
#include "platform/window.h"

// Dialog units: one unit is two pixels across and two pixels down.
inline constexpr int pf_du_x(int du) { return du * 2; }
inline constexpr int pf_du_y(int du) { return du * 2; }

enum pf_control_kind {
    PF_CTL_TEXT,            // static text; style PF_ALIGN_*
    PF_CTL_BUTTON,          // push button with text
    PF_CTL_DEFAULT_BUTTON,  // the default push button (Return presses it)
    PF_CTL_PICTURE_BUTTON,  // a push button showing picture (id + 1000)
    PF_CTL_PANEL,           // shaded panel framing other controls
    PF_CTL_VLINE,           // vertical shaded separator
    PF_CTL_HLINE,           // horizontal shaded separator
    PF_CTL_EDIT,            // one-line edit box
    PF_CTL_COMBO,           // simple combo box: an edit line over a list
    PF_CTL_LIST,            // list box; style PF_LIST_SORTED, PF_LIST_NOTIFY
    PF_CTL_TEXTBOX,         // multi-line read-only text in a fixed-width font, with scroll bars
};
enum : unsigned {
    PF_ALIGN_LEFT = 0, PF_ALIGN_RIGHT = 1u << 0, PF_ALIGN_CENTER = 1u << 1,
    PF_LIST_SORTED = 1u << 2, PF_LIST_NOTIFY = 1u << 3,
};

struct pf_control_template {
    pf_control_kind kind;
    int id;                 // -1 for controls the code never names
    int x, y, w, h;         // dialog units, from the client area's top-left corner
    const char* text;
    unsigned style;
};

struct pf_dialog_template {
    const char* caption;
    int x, y, w, h;         // dialog units; x, y from the owner's client area (modeless)
    bool modal_frame;       // false: a tool window with a dialog frame
    std::vector<pf_control_template> controls;
};

// A dialog's frame (borders and caption) around its client area, in pixels.
enum { PF_DIALOG_FRAME_W = 6, PF_DIALOG_FRAME_H = 28 };
// The size in pixels of a dialog made from template t: its client area, and the whole
// window with the frame. Both at (0, 0).
inline pf_rect pf_dialog_client_size(const pf_dialog_template& t) { return pf_rect{0, 0, pf_du_x(t.w), pf_du_y(t.h)}; }
inline pf_rect pf_dialog_outer_size(const pf_dialog_template& t) {
    return pf_rect{0, 0, pf_du_x(t.w) + PF_DIALOG_FRAME_W, pf_du_y(t.h) + PF_DIALOG_FRAME_H};
}

typedef bool (*pf_dialog_proc)(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);

void pf_register_dialog(int resource, const pf_dialog_template* t);
const pf_dialog_template* pf_dialog_resource(int resource);

// Modal: runs a nested loop until pf_end_dialog; returns its result, or -1 when the
// dialog cannot be created.
int pf_dialog_box(int resource, pf_window owner, pf_dialog_proc proc);
// Modeless: returns the dialog, or 0 when it cannot be created.
pf_window pf_create_dialog(int resource, pf_window owner, pf_dialog_proc proc);
void pf_end_dialog(pf_window dlg, int result);
bool pf_is_dialog(pf_window w);
int pf_dialog_resource_of(pf_window dlg);
// The loop offers messages to a modeless dialog first: true when it took the message.
bool pf_is_dialog_message(pf_window dlg, const pf_msg* m);
// The innermost modal dialog or message box running now, 0 when none.
pf_window pf_modal_window();

// Controls.
bool pf_has_item(pf_window dlg, int id);
pf_control_kind pf_item_kind(pf_window dlg, int id);
void pf_set_item_text(pf_window dlg, int id, const std::string& text);
std::string pf_item_text(pf_window dlg, int id);
void pf_set_focus_item(pf_window dlg, int id);
int pf_focus_item(pf_window dlg);
// The tool tip the desktop shows over control ID (empty: none); shown by the backend.
void pf_set_item_tip(pf_window dlg, int id, const std::string& tip);
std::string pf_item_tip(pf_window dlg, int id);
// A picture button drawn pressed in (the tool bar's selected tool) or raised.
void pf_set_item_pressed(pf_window dlg, int id, bool pressed);
bool pf_item_pressed(pf_window dlg, int id);
// What assistive technology calls control ID when it shows no text of its own (a picture
// button); empty: its tip, if any. Nothing changes on the screen.
void pf_set_item_name(pf_window dlg, int id, const std::string& name);
std::string pf_item_name(pf_window dlg, int id);
// What Return presses: the default button, or OK (1) when the dialog has none.
int pf_default_button(pf_window dlg);
// A click on a button (what a player's press does): posts PF_COMMAND id to the dialog.
void pf_press_item(pf_window dlg, int id);

// List and combo boxes.
void pf_list_reset(pf_window dlg, int id);
int pf_list_add(pf_window dlg, int id, const std::string& item);   // sorted lists keep order
// Fills the list from the directory listing of `pattern` (e.g. "*.cid"); with `dirs` the
// sub-directories are listed too as "[name]" and the drives' parent as "[..]".
int pf_list_dir(pf_window dlg, int id, const std::string& pattern, bool dirs);
int pf_list_count(pf_window dlg, int id);
std::string pf_list_text(pf_window dlg, int id, int index);
int pf_list_selection(pf_window dlg, int id);   // -1 none
void pf_list_select(pf_window dlg, int id, int index);
std::vector<std::string> pf_list_items(pf_window dlg, int id);

// Read-back of a control, for the backends.
struct pf_control_view {
    pf_control_template t;
    std::string text;
    std::vector<std::string> items;
    int selection;
    std::string tip;
    bool pressed;
    std::string name;
};
int pf_control_count(pf_window dlg);
pf_control_view pf_control_at(pf_window dlg, int index);
