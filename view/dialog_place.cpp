// Where the game's dialogs open: in the middle of the screen, above the main window.
#include "view/dialog_place.h"
#include "platform/window.h"

void centraliza(pf_window dlg, int w, int h) {
    pf_move_window(dlg, (pf_screen_width() - w) / 2, (pf_screen_height() - h) / 2, w, h);
    pf_set_topmost(dlg);
}

void centraliza_area(pf_window dlg, int w, int h) {
    const pf_rect r = pf_window_rect(dlg);
    pf_move_window(dlg, (pf_screen_width() - w) / 2, (pf_screen_height() - h) / 2, r.width(), r.height());
    pf_set_topmost(dlg);
}
