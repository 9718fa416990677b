// The map as a table for assistive technology: its shape and cell names, asked by the platform.
#include "view/map_access.h"
#include "model/city_state.h"
#include "platform/access.h"
#include "platform/translate.h"
#include "view/block_sentence.h"
#include "view/keyboard_cursor.h"
#include "view/view_geometry.h"

namespace {

// The blocks of the current view, one cell each; none until a city is shown.
pf_grid forma(pf_window) {
    pf_grid g;
    if (blocox == -2 || cxBloco <= 0 || cyBloco <= 0) return g;
    vista_mapa vm = vista_atual();
    g.rows = g.columns = vm.lado;
    g.cell_w = cxBloco;
    g.cell_h = cyBloco;
    if (cursor_visivel()) {
        int x, y;
        cursor_bloco(&x, &y);
        g.focus_row = y - vm.linha;
        g.focus_column = x - vm.coluna;
    }
    return g;
}

std::string nome(pf_window, int row, int column) {
    vista_mapa vm = vista_atual();
    return frase_do_bloco(column + vm.coluna, row + vm.linha);
}

}  // namespace

void mapa_acessivel(pf_window w) { pf_set_grid(w, forma, nome, pf_tr(N_("Map"))); }

void anuncia_no_mapa(const std::string& text) { pf_announce(hmae, text); }
