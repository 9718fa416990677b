// The keyboard cursor: a block outlined over the map, moved by the arrow keys.
#include "view/keyboard_cursor.h"
#include <algorithm>
#include "model/city_state.h"
#include "platform/access.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "view/map_view.h"
#include "view/scroll_window.h"
#include "view/view_geometry.h"

namespace {

bool g_visivel = false;
bool g_usado = false;
int g_x = 0, g_y = 0;   // the grid block under the cursor

// The cursor's block at its view position, false when it is not in view.
bool na_vista(int* u, int* v) {
    vista_mapa vm = vista_atual();
    int a = g_x - vm.coluna, b = g_y - vm.linha;
    if (a < 0 || b < 0 || a >= vm.lado || b >= vm.lado) return false;
    *u = a;
    *v = b;
    return true;
}

// In a 40x40 city shown by quarters, the quarter of the cursor's block comes into view.
void traz_quarto() {
    int u, v;
    if (pos_scroll == -1 || na_vista(&u, &v)) return;
    escolhe_quarto(quarto_do_bloco(g_x, g_y));
}

}  // namespace

bool cursor_visivel() { return g_visivel; }

bool cursor_em_uso() { return g_usado; }

void cursor_bloco(int* x, int* y) {
    *x = g_x;
    *y = g_y;
}

void cursor_desenha() {
    int u, v;
    if (!g_visivel || blocox == -2 || !hmae || area_do_tile(0, 0).empty() || !na_vista(&u, &v)) return;
    // Inside the tile's area, which the block's redraw paints again whole.
    const pf_rect a = area_do_tile(u, v);
    const int l = a.left, t = a.top, r = a.right, b = a.bottom;
    const int w = LARGURA_CURSOR;
    mapa_tocado(a);
    pf_dc dc = pf_get_dc(hmae);
    pf_fill_rect(dc, pf_rect{l, t, r, std::min(t + w, b)}, COR_CURSOR);
    pf_fill_rect(dc, pf_rect{l, std::max(b - w, t), r, b}, COR_CURSOR);
    pf_fill_rect(dc, pf_rect{l, t, std::min(l + w, r), b}, COR_CURSOR);
    pf_fill_rect(dc, pf_rect{std::max(r - w, l), t, r, b}, COR_CURSOR);
    pf_release_dc(hmae, dc);
}

void cursor_mostra() {
    // Shown again on the block where Escape hid it, while that block is in view.
    int u, v;
    if (!g_usado || !na_vista(&u, &v)) {
        vista_mapa vm = vista_atual();
        g_x = vm.coluna;
        g_y = vm.linha;
    }
    g_visivel = true;
    g_usado = true;
    cursor_desenha();
    pf_grid_focus_moved(hmae);
}

void cursor_esconde() {
    if (!g_visivel) return;
    g_visivel = false;
    int u, v;
    if (na_vista(&u, &v)) redesenha_bloco(g_x, g_y);
    pf_grid_focus_moved(hmae);
}

void cursor_esquece() {
    g_visivel = false;
    g_usado = false;
    pf_grid_focus_moved(hmae);
}

void cursor_move(int dx, int dy) {
    if (!g_visivel) return;
    const int borda = lado_cidade() - 1;
    int nx = std::clamp(g_x + dx, 0, borda), ny = std::clamp(g_y + dy, 0, borda);
    if (nx == g_x && ny == g_y) {
        traz_quarto();
        pf_grid_focus_moved(hmae);   // at the edge the block is said again
        return;
    }
    cursor_esconde();
    g_x = nx;
    g_y = ny;
    g_visivel = true;
    int u, v;
    if (na_vista(&u, &v))
        cursor_desenha();
    else
        traz_quarto();   // the whole map is drawn again, and the cursor with it
    pf_grid_focus_moved(hmae);
}

bool cursor_ponto(int* px, int* py) {
    if (!g_visivel || cxBloco <= 0 || cyBloco <= 0) return false;
    traz_quarto();
    return centro_do_bloco(g_x, g_y, px, py);
}
