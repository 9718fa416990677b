// Where the game's dialogs open: in the middle of the screen, above the main window.
#include "view/dialog_place.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace {

// Null when the dialog has no template; the callers then measure the window itself.
const pf_dialog_template* modelo_de(pf_window dlg) { return pf_dialog_resource(pf_dialog_resource_of(dlg)); }

}  // namespace

void centraliza(pf_window dlg) {
    const pf_dialog_template* t = modelo_de(dlg);
    const pf_rect r = t ? pf_dialog_outer_size(*t) : pf_window_rect(dlg);
    const int w = r.width(), h = r.height();
    pf_move_window(dlg, (pf_screen_width() - w) / 2, (pf_screen_height() - h) / 2, w, h);
    pf_set_topmost(dlg);
}

// Only the position comes from the template's client size; centraliza_area keeps the window's own
// width and height.
void centraliza_cliente(pf_window dlg) {
    const pf_dialog_template* t = modelo_de(dlg);
    const pf_rect r = t ? pf_dialog_client_size(*t) : pf_window_rect(dlg);
    centraliza_area(dlg, r.width(), r.height());
}

// On a 1024x768 screen a 200x100 area puts the corner at (412, 334), whatever the size of the
// window.
void centraliza_area(pf_window dlg, int w, int h) {
    const pf_rect r = pf_window_rect(dlg);
    pf_move_window(dlg, (pf_screen_width() - w) / 2, (pf_screen_height() - h) / 2, r.width(), r.height());
    pf_set_topmost(dlg);
}
