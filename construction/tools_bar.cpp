// The tool bar: a modeless window of eighteen picture buttons and two lines naming the tool.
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
}  // namespace

void abre_barra() {
    if (hDlgBarra) return;   // one tool bar at a time
    habilita_item_barra(PF_ITEM_GRAYED);
    hDlgBarra = pf_create_dialog(DLG_TOOLS_BAR, hmae, PROCDLGBARRA);
    // A tool bar that could not be made must not leave its menu item grayed for good.
    if (!hDlgBarra) habilita_item_barra(PF_ITEM_ENABLED);
}

void fecha_barra() {
    if (!hDlgBarra) return;
    pf_window barra = hDlgBarra;
    hDlgBarra = 0;
    pf_destroy_window(barra);
}

bool PROCDLGBARRA(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    if (msg == PF_INITDIALOG) {
        // Each button's tip: its tool's name and price. Still no control takes the focus.
        for (const ferramenta_info& f : ferramentas) pf_set_item_tip(dlg, f.botao, dica_da_ferramenta(f));
        return false;
    }
    if (msg != PF_COMMAND) return false;
    int id = int(word);
    if (const ferramenta_info* f = ferramenta_do_botao(id)) {
        escolhe_ferramenta(f->comando);
        return true;
    }
    if (id == ID_CANCEL) {
        fecha_barra();
        habilita_item_barra(PF_ITEM_ENABLED);
        return true;
    }
    return false;
}
