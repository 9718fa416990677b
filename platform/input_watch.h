// What the player does, as the backend that took it from the desktop tells it: for a recorder
// of sessions. Only a real desktop backend tells anything.
#pragma once
#include <cstdint>
#include <string>
#include "platform/types.h"

enum pf_input_kind {
    PF_INPUT_KEY,        // a key went to `window`: `id` the key code, `flags` the PF_MOD_* bits
    PF_INPUT_PRESS,      // left button pressed at (x, y) of `window`'s client area
    PF_INPUT_RPRESS,     // right button pressed
    PF_INPUT_MOVE,       // the pointer moved to (x, y); `flags` PF_MOVE_LBUTTON while it is held
    PF_INPUT_MENU,       // menu item `id` of `window` chosen (an enabled one)
    PF_INPUT_BUTTON,     // button `id` of dialog `window` pressed (2 also Escape and the frame's close)
    PF_INPUT_TYPED,      // the text of edit or combo box `id` of `window` became `text`
    PF_INPUT_SELECTED,   // item `x` of list or combo box `id` of `window` selected, its text `text`
    PF_INPUT_DBLCLICK,   // the selected item of list box `id` double-clicked, its text `text`
    PF_INPUT_ANSWER,     // the open message box answered `id` (PF_ID_OK, PF_ID_YES, PF_ID_NO)
    PF_INPUT_RESIZE,     // `window`'s client area became x by y
};

struct pf_input {
    pf_input_kind kind;
    pf_window window = 0;
    int id = 0;
    int x = 0, y = 0;
    unsigned flags = 0;
    std::string text;
    int64_t ms = 0;      // the backend's clock when it happened
};

// The input of `kind` to `w` at `ms` on the backend's clock, as a backend tells it.
inline pf_input pf_make_input(pf_input_kind kind, pf_window w, int id, int x, int y, int64_t ms, unsigned flags = 0,
                              const std::string& text = std::string()) {
    pf_input in;
    in.kind = kind;
    in.window = w;
    in.id = id;
    in.x = x;
    in.y = y;
    in.flags = flags;
    in.text = text;
    in.ms = ms;
    return in;
}

// `fn` hears of every input before the game handles it; 0 stops it.
void pf_watch_input(void (*fn)(const pf_input&));
