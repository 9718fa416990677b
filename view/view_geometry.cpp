// The view's geometry: the quarter in view, a block's cell and its tile's area.
#include "view/view_geometry.h"
#include "model/city_state.h"

// Converts between grid blocks, view cells and client pixels, starting from the quarter in
// pos_scroll: quarter 3 gives q = 2, so the view starts at column 0, row 20.
vista_mapa vista_do_quarto(int quarto) {
    if (quarto < 1 || quarto > 4) return vista_mapa{lado_cidade(), 0, 0};
    int q = quarto - 1;
    return vista_mapa{LADO_QUARTO, (q % 2) * LADO_QUARTO, (q / 2) * LADO_QUARTO};
}

vista_mapa vista_atual() { return vista_do_quarto(pos_scroll); }

// Block (25, 7) gives 1 + 1 + 0, quarter 2.
int quarto_do_bloco(int x, int y) { return 1 + (x >= LADO_QUARTO ? 1 : 0) + (y >= LADO_QUARTO ? 2 : 0); }

bool celula_do_bloco(int x, int y, pf_rect* celula) {
    vista_mapa vm = vista_atual();
    int u = x - vm.coluna, v = y - vm.linha;
    // On false, celula is left unwritten.
    if (u < 0 || v < 0 || u >= vm.lado || v >= vm.lado || !na_cidade(x, y)) return false;
    *celula = pf_rect{u * cxBloco, v * cyBloco, (u + 1) * cxBloco, (v + 1) * cyBloco};
    return true;
}

bool centro_do_bloco(int x, int y, int* px, int* py) {
    pf_rect c;
    if (!celula_do_bloco(x, y, &c)) return false;
    *px = c.left + cxBloco / 2;
    *py = c.top + cyBloco / 2;
    return true;
}

pf_rect area_do_tile(int u, int v) {
    // Nothing is checked here: a cell no larger than the margin gives an empty area, which callers
    // test for.
    return pf_rect{u * cxBloco + MARGEM_TILE, v * cyBloco + MARGEM_TILE, (u + 1) * cxBloco, (v + 1) * cyBloco};
}
