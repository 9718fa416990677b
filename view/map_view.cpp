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

void desenha_tudo(pf_dc dc, pf_dc mem, const vista_mapa& vm) {
    pf_set_pointer(pf_system_pointer(PF_POINTER_HOURGLASS));
    // The tiles cover most of the window: the erase is ours, and skips them.
    pf_rect apagar;
    pf_color fundo = PF_WHITE;
    bool apagamos = pf_take_erase(hmae, &apagar, &fundo);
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
    } else if (demolir_shop != 0) {
        desenha_shopping(dc, mem, vm);
    } else {
        if (na_cidade(blocox, blocoy)) desenha_tile(dc, mem, blocox, blocoy, blocox - vm.coluna, blocoy - vm.linha);
        blocox = -1;
    }
    pf_delete_dc(mem);
    pf_release_dc(hmae, dc);
    // The arrow and the mark go over whatever was redrawn, each in a context of its own: a
    // window shows again what each context changed, and one context for a block, the arrow and
    // the mark together would show the whole box between them again at every tick.
    if (estx != -1) {
        dc = pf_get_dc(hmae);
        pf_set_stretch_mode(dc, PF_STRETCH_DELETE);
        mem = pf_create_memory_dc(dc);
        desenha_entrada(dc, mem, vm);
        pf_delete_dc(mem);
        pf_release_dc(hmae, dc);
    }
    if (marcax != -1) {
        dc = pf_get_dc(hmae);
        desenha_marca(dc, vm);
        pf_release_dc(hmae, dc);
    }
    desenha_legenda(redesenhado);
}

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
