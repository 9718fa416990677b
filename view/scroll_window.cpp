// The scroll window of a 40 by 40 city: four squares, one per quarter of the city; a click
// on a square shows that quarter on the map.
#include "view/scroll_window.h"
#include "model/city_state.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/animation.h"
#include "view/map_view.h"

namespace {

enum { LADO_FIGURA = 67, DIVISA = 33 };

// The picture of the chosen quarter, unscaled at (0, 0).
void desenha_figura(pf_dc dc) {
    if (pos_scroll < 1 || pos_scroll > 4) return;
    pf_picture p = pf_load_picture(PIC_SCROLL_FIRST + pos_scroll - 1);
    if (!p) return;
    pf_dc mem = pf_create_memory_dc(dc);
    pf_select_picture(mem, p);
    pf_copy(dc, 0, 0, LADO_FIGURA, LADO_FIGURA, mem, 0, 0, PF_OP_COPY);
    pf_delete_dc(mem);
    pf_delete_picture(obj);
    obj = p;
}

void marca_menu(unsigned estado) {
    if (!hmae) return;
    pf_enable_menu_item(pf_get_menu(hmae), CMD_SCROLL_BAR, estado);
    pf_draw_menu_bar(hmae);
}

// Shows the chosen quarter: the timer stops for the redraw and runs again afterwards, roads or
// not, so a coastal city's ship moves even without them.
void mostra_quarto() {
    para_trafego();
    redesenha_mapa();
    liga_trafego();
}

}  // namespace

int quarto_no_ponto(int px, int py) {
    bool direita = px > DIVISA, baixo = py > DIVISA;
    return 1 + (direita ? 1 : 0) + (baixo ? 2 : 0);
}

intptr_t PROCJANFILHA(pf_window w, unsigned msg, uintptr_t word, intptr_t lng) {
    switch (msg) {
    case PF_PAINT: {
        pf_rect r;
        pf_dc dc = pf_begin_paint(w, &r);
        desenha_figura(dc);
        pf_end_paint(w, dc);
        return 1;
    }
    case PF_LBUTTONDOWN:
        escolhe_quarto(quarto_no_ponto(pf_lo(lng), pf_hi(lng)));
        return 1;
    case PF_DESTROY:
        if (hScroll == w) hScroll = 0;
        marca_menu(PF_ITEM_ENABLED);
        return 1;
    default:
        return pf_default_proc(w, msg, word, lng);
    }
}

void escolhe_quarto(int q) {
    pos_scroll = int16_t(q);
    if (hScroll) {
        pf_dc dc = pf_get_dc(hScroll);
        desenha_figura(dc);
        pf_release_dc(hScroll, dc);
    }
    mostra_quarto();
}

void abre_scroll() {
    marca_menu(PF_ITEM_GRAYED);
    if (hScroll || TAMX != 40) return;
    pos_scroll = 1;
    ajusta_blocos();
    cria_scroll();
    mostra_quarto();
}

void cria_scroll() {
    if (hScroll) return;
    hScroll = pf_create_window("Scroll", "Scroll", PF_STYLE_POPUP | PF_STYLE_VISIBLE, 425, 40, 69, 88, hmae);
    if (!hScroll) return;
    // Each square says which quarter of the city it shows.
    static const char* const dicas[4] = {
        N_("Top-left quarter: columns 0 to 19, rows 0 to 19"),
        N_("Top-right quarter: columns 20 to 39, rows 0 to 19"),
        N_("Bottom-left quarter: columns 0 to 19, rows 20 to 39"),
        N_("Bottom-right quarter: columns 20 to 39, rows 20 to 39"),
    };
    for (int q = 0; q < 4; ++q) {
        int left = (q % 2) ? DIVISA + 1 : 0, top = (q / 2) ? DIVISA + 1 : 0;
        int right = (q % 2) ? LADO_FIGURA : DIVISA + 1, bottom = (q / 2) ? LADO_FIGURA : DIVISA + 1;
        pf_set_area_tip(hScroll, pf_rect{left, top, right, bottom}, pf_tr(dicas[q]));
    }
}

void repinta_scroll() {
    if (!hScroll) return;
    pf_invalidate(hScroll, nullptr, true);
    pf_update_window(hScroll);
}

void fecha_scroll() {
    if (hScroll) pf_destroy_window(hScroll);
    hScroll = 0;
    // Closed for a city of another size: "Scroll Bar" has nothing to open there.
    marca_menu(PF_ITEM_GRAYED);
}
