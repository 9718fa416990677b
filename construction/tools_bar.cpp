// The tool bar: a modeless window of eighteen picture buttons and two lines naming the tool.
#include <algorithm>
#include "construction/tools.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "resources/ids.h"

namespace {
void habilita_item_barra(unsigned estado) {
    pf_enable_menu_item(pf_get_menu(hmae), CMD_TOOLS_BAR, estado);
    pf_draw_menu_bar(hmae);
}

// Back where the player left it, the whole bar within the screen.
void poe_no_lugar(pf_window barra) {
    if (lugar_barra.width() <= 0) return;   // the first time: where its template puts it
    const pf_rect r = pf_window_rect(barra);
    const int w = r.width(), h = r.height();
    const int x = std::max(0, std::min(lugar_barra.left, pf_screen_width() - w));
    const int y = std::max(0, std::min(lugar_barra.top, pf_screen_height() - h));
    if (x != r.left || y != r.top) pf_move_window(barra, x, y, w, h);
}
}  // namespace

void abre_barra() {
    if (hDlgBarra) return;   // one tool bar at a time
    habilita_item_barra(PF_ITEM_GRAYED);
    hDlgBarra = pf_create_dialog(DLG_TOOLS_BAR, hmae, PROCDLGBARRA);
    // A tool bar that could not be made must not leave its menu item grayed for good.
    if (!hDlgBarra) habilita_item_barra(PF_ITEM_ENABLED);
    else poe_no_lugar(hDlgBarra);
}

void fecha_barra() {
    if (!hDlgBarra) return;
    pf_window barra = hDlgBarra;
    hDlgBarra = 0;
    lugar_barra = pf_window_rect(barra);   // it opens there again
    pf_destroy_window(barra);
}

void mostra_ferramenta_na_barra() {
    if (!hDlgBarra) return;
    for (const ferramenta_info& f : ferramentas) pf_set_item_pressed(hDlgBarra, f.botao, f.comando == construtor);
}

bool PROCDLGBARRA(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    if (msg == PF_INITDIALOG) {
        // Each button's tip: its tool's name and price. Still no control takes the focus.
        for (const ferramenta_info& f : ferramentas) {
            pf_set_item_tip(dlg, f.botao, dica_da_ferramenta(f));
            pf_set_item_pressed(dlg, f.botao, f.comando == construtor);
        }
        return false;
    }
    if (msg != PF_COMMAND) return false;
    int id = int(word);
    if (const ferramenta_info* f = ferramenta_do_botao(id)) {
        escolhe_ferramenta(f->comando);
        // A tool palette: the keys stay with the map (the cursor, Space, the letters).
        pf_set_active(hmae);
        return true;
    }
    if (id == ID_CANCEL) {
        fecha_barra();
        habilita_item_barra(PF_ITEM_ENABLED);
        return true;
    }
    return false;
}
