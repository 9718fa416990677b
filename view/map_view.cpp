// Drawing the map: the grid, each block's tile picture stretched into its cell, the
// entrance arrow and the red mark, for the whole view, one block or a demolished shopping
// center; and the redraw requests that the rest of the game uses.
#include "view/map_view.h"
#include <algorithm>
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "platform/access.h"
#include "platform/draw.h"
#include "platform/pointer.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/data_map.h"

namespace {

// Keeps the picture just loaded in obj and releases the one it replaces.
void guarda_obj(pf_picture p) {
    if (!p) return;
    pf_delete_picture(obj);
    obj = p;
}

// Copies picture p, whole, into the rectangle (x, y, w, h): stretched, by copy or AND.
void copia_figura(pf_dc dc, pf_dc mem, pf_picture p, int x, int y, int w, int h, int op) {
    const pf_image* img = pf_picture_image(p);
    if (!img || w <= 0 || h <= 0) return;
    pf_select_picture(mem, p);
    pf_stretch_copy(dc, x, y, w, h, mem, 0, 0, img->w, img->h, op);
}

// Copies picture p, whole, over the tile's area of the cell at view column u, row v.
void copia_no_tile(pf_dc dc, pf_dc mem, pf_picture p, int u, int v, int op) {
    pf_rect a = area_do_tile(u, v);
    copia_figura(dc, mem, p, a.left, a.top, a.width(), a.height(), op);
}

// The tile of grid block (x, y) into its cell at view column u, row v; false when nothing
// was drawn there.
bool desenha_tile(pf_dc dc, pf_dc mem, int x, int y, int u, int v) {
    pf_picture p = retbmp(codigo_da_figura(x, y));
    // A code without a picture leaves the cell as the erase left it.
    if (!p) return false;
    bool desenhou = pf_picture_image(p) && !area_do_tile(u, v).empty();
    tinta_da_copia(dc, x, y);
    copia_no_tile(dc, mem, p, u, v, PF_OP_COPY);
    guarda_obj(p);
    return desenhou;
}

// Paints the part of r inside the area to erase in the background colour.
void apaga(pf_dc dc, const pf_rect& r, const pf_rect& apagar, pf_color fundo) {
    pf_rect a{std::max(r.left, apagar.left), std::max(r.top, apagar.top), std::min(r.right, apagar.right),
              std::min(r.bottom, apagar.bottom)};
    if (!a.empty()) pf_fill_rect(dc, a, fundo);
}

// A whole redraw erases only what its tiles will not cover: the grid lines with the white
// pixel beside them and the strips at the right and bottom edges.
void apaga_fora_dos_tiles(pf_dc dc, const vista_mapa& vm, const pf_rect& apagar, pf_color fundo) {
    const int cx = cxBloco, cy = cyBloco, n = vm.lado, m = MARGEM_TILE;
    if (area_do_tile(0, 0).empty()) {
        apaga(dc, apagar, apagar, fundo);
        return;
    }
    int direita = apagar.right, baixo = apagar.bottom;
    for (int v = 0; v < n; ++v) {
        int t = v * cy;
        if (t >= baixo) break;
        apaga(dc, pf_rect{0, t, direita, t + m}, apagar, fundo);
        if (t + cy <= apagar.top) continue;
        for (int u = 0; u < n && u * cx < direita; ++u)
            apaga(dc, pf_rect{u * cx, t + m, u * cx + m, t + cy}, apagar, fundo);
        apaga(dc, pf_rect{n * cx, t + m, direita, t + cy}, apagar, fundo);
    }
    apaga(dc, pf_rect{0, n * cy, direita, baixo}, apagar, fundo);
}

void linha(pf_dc dc, int x0, int y0, int x1, int y1) {
    pf_move_to(dc, x0, y0);
    pf_line_to(dc, x1, y1);
}

// A whole redraw that took over the erase of the whole window draws the grid, the strips and
// every tile in one pass along each row of pixels; the picture of every tile code is kept
// stretched to the cell while the cell size stays.
bool desenha_grade(pf_dc dc, const vista_mapa& vm, const pf_rect& apagar, pf_color fundo) {
    const pf_rect todo = pf_client_rect(hmae);
    if (area_do_tile(0, 0).empty() || vm.lado <= 0 || vm.lado > GRADE || apagar.left > todo.left ||
        apagar.top > todo.top || apagar.right < todo.right || apagar.bottom < todo.bottom)
        return false;
    static int figuras[GRADE * GRADE];
    static pf_cell_tint tintas[GRADE * GRADE];   // a data map's tint of each tile
    const bool tinge = mapa_dados != MAPA_NORMAL;
    int ultima = -1;   // the last cell with a picture, whose picture obj keeps as a tile draw would
    for (int v = 0; v < vm.lado; ++v)
        for (int u = 0; u < vm.lado; ++u) {
            const int x = u + vm.coluna, y = v + vm.linha, k = v * vm.lado + u;
            const tile_info* t = na_cidade(x, y) ? tile_of(codigo_da_figura(x, y)) : nullptr;
            figuras[k] = t ? t->picture : 0;
            if (figuras[k] > 0) ultima = k;
            if (tinge && (!t || !tinta_do_bloco(x, y, &tintas[k].color, &tintas[k].quarters))) tintas[k] = pf_cell_tint{};
        }
    pf_tile_grid g;
    g.cell_w = cxBloco;
    g.cell_h = cyBloco;
    g.columns = g.rows = vm.lado;
    g.inset = MARGEM_TILE;
    g.cells = figuras;
    g.tints = tinge ? tintas : nullptr;
    g.line = PF_BLACK;
    g.paper = fundo;
    g.line_right = pf_screen_width();
    g.line_bottom = pf_screen_height();
    pf_draw_tile_grid(dc, g, apagar);
    for (int k = ultima, falhou = 0; k >= 0; --k) {
        if (figuras[k] <= 0 || figuras[k] == falhou) continue;
        if (pf_picture p = pf_load_picture(figuras[k])) {
            guarda_obj(p);
            break;
        }
        falhou = figuras[k];
    }
    return true;
}

void desenha_tudo(pf_dc dc, pf_dc mem, const vista_mapa& vm) {
    pf_set_pointer(pf_system_pointer(PF_POINTER_HOURGLASS));
    // The tiles cover most of the window: the erase is ours, and skips them.
    pf_rect apagar;
    pf_color fundo = PF_WHITE;
    bool apagamos = pf_take_erase(hmae, &apagar, &fundo);
    if (apagamos && desenha_grade(dc, vm, apagar, fundo)) {
        pf_set_pointer(pf_system_pointer(PF_POINTER_ARROW));
        return;
    }
    if (apagamos) apaga_fora_dos_tiles(dc, vm, apagar, fundo);
    int largura = pf_screen_width(), altura = pf_screen_height();
    for (int i = 1; i < vm.lado; ++i) linha(dc, 0, i * cyBloco, largura, i * cyBloco);
    for (int i = 1; i < vm.lado; ++i) linha(dc, i * cxBloco, 0, i * cxBloco, altura);
    for (int v = 0; v < vm.lado; ++v)
        for (int u = 0; u < vm.lado; ++u) {
            int x = u + vm.coluna, y = v + vm.linha;
            bool coberto = na_cidade(x, y) && desenha_tile(dc, mem, x, y, u, v);
            // A cell left without a tile shows the background, as the erase would have left it
            // (the grid lines never enter a tile's area).
            if (!coberto && apagamos) apaga(dc, area_do_tile(u, v), apagar, fundo);
        }
    pf_set_pointer(pf_system_pointer(PF_POINTER_ARROW));
}

void desenha_shopping(pf_dc dc, pf_dc mem, const vista_mapa& vm) {
    int u = blocox - vm.coluna, v = blocoy - vm.linha;
    int altura = pf_screen_height();
    // The lines between the three pieces were erased with them; the map's outer edge has none.
    for (int k = 0; k < 3; ++k)
        if (u + k > 0) linha(dc, (u + k) * cxBloco, 0, (u + k) * cxBloco, altura);
    demolir_shop = 0;
    if (na_cidade(blocox, blocoy)) {
        pf_picture p = retbmp(codigo_da_figura(blocox, blocoy));
        if (p) {
            for (int k = 0; k < 3; ++k) {
                tinta_da_copia(dc, blocox + k, blocoy);
                copia_no_tile(dc, mem, p, u + k, v, PF_OP_COPY);
            }
            guarda_obj(p);
        }
    }
    blocox = -1;
}

// The boxes of the arrow and of the red mark in the view; empty when there is none.
pf_rect caixa_da_entrada(const vista_mapa& vm) {
    if (estx == -1) return pf_rect{};
    pf_rect a = area_do_tile(estx - vm.coluna, esty - vm.linha);
    int w = int(a.width() * 0.31), h = int(a.height() * 0.64);
    return pf_rect{a.left, a.top, a.left + w, a.top + h};
}

pf_rect caixa_da_marca(const vista_mapa& vm) {
    if (marcax == -1) return pf_rect{};
    int left = (marcax - vm.coluna) * cxBloco, top = (marcay - vm.linha) * cyBloco;
    // The pen is two pixels wide, one on each side of the diagonals' points.
    int x0 = std::min(left + 2, left + cxBloco - 2), x1 = std::max(left + 2, left + cxBloco - 2);
    int y0 = std::min(top + 2, top + cyBloco - 2), y1 = std::max(top + 2, top + cyBloco - 2);
    return pf_rect{x0 - 1, y0 - 1, x1 + 1, y1 + 1};
}

bool cruzam(const pf_rect& a, const pf_rect& b) {
    return !a.empty() && !b.empty() && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where the arrow and the mark were drawn last, and whether something has been drawn over
// them since. Drawing them again when nothing touched them would change no pixel: the arrow
// is ANDed, the mark painted in one colour.
struct marcas_desenhadas {
    pf_rect entrada, marca;
    bool entrada_tocada = true, marca_tocada = true;
} g_marcas;

void desenha_entrada(pf_dc dc, pf_dc mem, const vista_mapa& vm) {
    if (estx == -1) return;
    pf_picture p = pf_load_picture(estx == 0 ? PIC_ARROW_EAST : PIC_ARROW_SOUTH);
    if (!p) return;
    int u = estx - vm.coluna, v = esty - vm.linha;
    pf_rect a = area_do_tile(u, v);
    int w = int(a.width() * 0.31), h = int(a.height() * 0.64);
    copia_figura(dc, mem, p, a.left, a.top, w, h, PF_OP_AND);
    guarda_obj(p);
}

void desenha_marca(pf_dc dc, const vista_mapa& vm) {
    if (marcax == -1) return;
    int left = (marcax - vm.coluna) * cxBloco, top = (marcay - vm.linha) * cyBloco;
    vermelho = pf_create_pen(2, pf_rgb(255, 0, 0));
    pf_pen antiga = pf_select_pen(dc, vermelho);
    linha(dc, left + 2, top + 2, left + cxBloco - 2, top + cyBloco - 2);
    linha(dc, left + cxBloco - 2, top + 2, left + 2, top + cyBloco - 2);
    pf_select_pen(dc, antiga);
    pf_delete_pen(vermelho);
    vermelho = 0;
}

bool mesma(const pf_rect& a, const pf_rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The arrow and the mark each in a context of its own: a window shows again what each context
// changed, and one context for a block, the arrow and the mark together would show the whole
// box between them again.
void desenha_marcas(bool entrada, bool marca) {
    vista_mapa vm = vista_atual();
    if (entrada && estx != -1) {
        pf_dc dc = pf_get_dc(hmae);
        pf_set_stretch_mode(dc, PF_STRETCH_DELETE);
        pf_dc mem = pf_create_memory_dc(dc);
        desenha_entrada(dc, mem, vm);
        pf_delete_dc(mem);
        pf_release_dc(hmae, dc);
    }
    if (marca && marcax != -1) {
        pf_dc dc = pf_get_dc(hmae);
        desenha_marca(dc, vm);
        pf_release_dc(hmae, dc);
    }
}

// After a drawing of the map: the arrow and the mark again where it crossed them, or where
// they moved to.
void marcas_depois_do_desenho() {
    vista_mapa vm = vista_atual();
    const pf_rect e = caixa_da_entrada(vm), m = caixa_da_marca(vm);
    bool entrada = g_marcas.entrada_tocada || !mesma(e, g_marcas.entrada);
    bool marca = g_marcas.marca_tocada || !mesma(m, g_marcas.marca);
    desenha_marcas(entrada, marca);
    g_marcas.entrada = e;
    g_marcas.marca = m;
    g_marcas.entrada_tocada = g_marcas.marca_tocada = false;
}

}  // namespace

pf_picture retbmp(int code) {
    const tile_info* t = tile_of(code);
    if (!t || !t->picture) return 0;
    return pf_load_picture(t->picture);
}

int codigo_da_figura(int x, int y) {
    int code = matriz[x][y];
    if (code != TILE_RESIDENTIAL_BUILDING) return code;
    int n = andares[x][y];
    return n < 6 ? TILE_BUILDING_LOW_PICTURE : n <= 8 ? TILE_BUILDING_MIDDLE_PICTURE : TILE_BUILDING_TALL_PICTURE;
}

void ajusta_blocos_para(int largura, int altura) {
    // The whole city, or a quarter of a 40x40 one.
    int divisor = vista_atual().lado;
    if (divisor <= 0) divisor = 1;
    cxBloco = int16_t(largura / divisor);
    cyBloco = int16_t(altura / divisor);
}

void ajusta_blocos() {
    pf_rect r = pf_client_rect(hmae);
    ajusta_blocos_para(r.width(), r.height());
}

void Desenha() {
    vista_mapa vm = vista_atual();
    // A minimized or tiny window has blocks of no size: there is nothing to draw, but the
    // request is still taken, as a real draw would take it.
    if (cxBloco <= 0 || cyBloco <= 0 || !hmae) {
        blocox = -1;
        demolir_shop = 0;
        return;
    }
    // The cells this call draws again (one block, or the three of a shopping center), for the
    // data map's legend over them.
    const int u0 = blocox - vm.coluna, v0 = blocoy - vm.linha, pecas = demolir_shop != 0 ? 3 : 1;
    const pf_rect redesenhado = blocox < 0 ? pf_client_rect(hmae)
                                           : pf_rect{u0 * cxBloco, v0 * cyBloco, (u0 + pecas) * cxBloco, (v0 + 1) * cyBloco};
    pf_dc dc = pf_get_dc(hmae);
    pf_set_stretch_mode(dc, PF_STRETCH_DELETE);
    pf_dc mem = pf_create_memory_dc(dc);
    if (blocox < 0) {
        desenha_tudo(dc, mem, vm);
        g_marcas.entrada_tocada = g_marcas.marca_tocada = true;
    } else if (demolir_shop != 0) {
        // The three pieces' cells.
        const int u = blocox - vm.coluna, v = blocoy - vm.linha;
        const pf_rect a = area_do_tile(u, v), b = area_do_tile(u + 2, v);
        mapa_tocado(pf_rect{a.left - MARGEM_TILE, a.top - MARGEM_TILE, b.right, b.bottom});
        desenha_shopping(dc, mem, vm);
    } else {
        if (na_cidade(blocox, blocoy)) {
            mapa_tocado(retangulo_bloco(blocox, blocoy));
            desenha_tile(dc, mem, blocox, blocoy, blocox - vm.coluna, blocoy - vm.linha);
        }
        blocox = -1;
    }
    pf_delete_dc(mem);
    pf_release_dc(hmae, dc);
    marcas_depois_do_desenho();
    // The legend of a data map goes over the arrow and the mark where they meet; they go over
    // it again at the next drawing, as over anything drawn on them.
    desenha_legenda(redesenhado);
    if (cruzam(retangulo_legenda(), redesenhado)) mapa_tocado(retangulo_legenda());
}

void mapa_tocado(const pf_rect& r) {
    vista_mapa vm = vista_atual();
    // An arrow or a mark that is not there yet is drawn whenever it comes.
    const pf_rect e = caixa_da_entrada(vm), m = caixa_da_marca(vm);
    if (e.empty() || cruzam(r, e)) g_marcas.entrada_tocada = true;
    if (m.empty() || cruzam(r, m)) g_marcas.marca_tocada = true;
}

void desenha_entrada_e_marca() { desenha_marcas(true, true); }

void redesenha_mapa() {
    blocox = -1;
    pf_invalidate(hmae, nullptr, true);
    pf_update_window(hmae);
    // Every block may show something else now (another city, another quarter).
    pf_grid_changed(hmae);
}

void redesenha_bloco(int x, int y) {
    if (blocox == -2) return;   // no city is shown yet
    blocox = int16_t(x);
    blocoy = int16_t(y);
    pf_rect r = retangulo_bloco(x, y);
    pf_invalidate(hmae, &r, true);
    pf_update_window(hmae);
    // A block outside the window is never painted; the request must not linger for the next
    // paint, which would then draw that block alone.
    blocox = -1;
}

pf_rect retangulo_bloco(int x, int y) {
    vista_mapa vm = vista_atual();
    int u = x - vm.coluna, v = y - vm.linha;
    return pf_rect{u * cxBloco + 1, v * cyBloco + 1, (u + 1) * cxBloco - 1, (v + 1) * cyBloco - 1};
}

bool bloco_no_ponto(int px, int py, int* x, int* y) {
    if (cxBloco <= 0 || cyBloco <= 0 || px < 0 || py < 0) return false;
    vista_mapa vm = vista_atual();
    int u = px / cxBloco, v = py / cyBloco;
    if (u >= vm.lado || v >= vm.lado) return false;
    int bx = u + vm.coluna, by = v + vm.linha;
    if (!na_cidade(bx, by)) return false;
    if (x) *x = bx;
    if (y) *y = by;
    return true;
}
