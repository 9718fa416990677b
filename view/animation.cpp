// The traffic and ship animation: every tick of timer 1 moves a stream of cars one entry
// along the walk list (one car every six entries) and the ship one block west along its sea
// row. Cars and ship are drawn straight over the tiles of a 20 by 20 window of blocks and
// wiped by redrawing the block they leave.
#include "view/animation.h"
#include "model/city_state.h"
#include "model/road_walk.h"
#include "model/tile_catalogue.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "view/map_view.h"
#include "view/view_geometry.h"

namespace {

enum { INTERVALO_CARROS = 6 };

// The animated blocks: those in view, at most a quarter's side from the view's corner.
struct janela_anim {
    vista_mapa vm;
    bool contem(int x, int y) const {
        int lado = vm.lado < LADO_QUARTO ? vm.lado : LADO_QUARTO;
        return x >= vm.coluna && x < vm.coluna + lado && y >= vm.linha && y < vm.linha + lado && na_cidade(x, y);
    }
};

janela_anim janela_atual() { return janela_anim{vista_atual()}; }

struct contextos {
    pf_dc dc = 0, mem = 0;
    void abre() {
        dc = pf_get_dc(hmae);
        pf_set_stretch_mode(dc, PF_STRETCH_DELETE);
        mem = pf_create_memory_dc(dc);
    }
    void fecha() {
        if (mem) pf_delete_dc(mem);
        if (dc) pf_release_dc(hmae, dc);
        dc = mem = 0;
    }
};

// Copies p, whole, stretched into the tile area of block (x, y) of the window.
void desenha_no_bloco(const contextos& c, const janela_anim& j, pf_picture p, int x, int y, int op) {
    const pf_image* img = pf_picture_image(p);
    if (!img) return;
    pf_select_picture(c.mem, p);
    pf_rect a = area_do_tile(x - j.vm.coluna, y - j.vm.linha);
    pf_stretch_copy(c.dc, a.left, a.top, a.width(), a.height(), c.mem, 0, 0, img->w, img->h, op);
    mapa_tocado(a);
}

// Redraws block (x, y) from the grid; the tick's own contexts are closed meanwhile.
void apaga_bloco(contextos& c, int x, int y) {
    c.fecha();
    redesenha_bloco(x, y);
    c.abre();
}

void avanca_fase() {
    perc_ant = perc_ordem;
    if (ult_ordem > INTERVALO_CARROS)
        perc_ordem = perc_ordem >= INTERVALO_CARROS - 1 ? 0 : int16_t(perc_ordem + 1);
    else if (ult_ordem >= 1)
        perc_ordem = perc_ordem >= ult_ordem - 1 ? 0 : int16_t(perc_ordem + 1);
    else
        perc_ordem = 0;   // no roads: the phase must not grow while the timer runs
}

}  // namespace

pf_picture carro_do_bloco(int x, int y, pf_picture anterior) {
    const int code = matriz[x][y];
    if (!is_road(code)) return anterior;
    if (tile_has(code, TILE_HORIZONTAL)) return hcarroh;
    if (tile_has(code, TILE_VERTICAL)) return hcarrov;
    // Paving stones have no direction: the cars follow the roads beside them.
    bool leste_oeste = estrada_em(x - 1, y) || estrada_em(x + 1, y);
    bool norte_sul = estrada_em(x, y + 1) || estrada_em(x, y - 1);
    return leste_oeste && !norte_sul ? hcarroh : hcarrov;
}

int linha_do_navio(int tamanho) {
    switch (tamanho) {
    case 5: return 4;
    case 10: return 9;
    case 16: return 15;
    case 20: return 19;
    case 40: return 38;
    default: return tamanho > 0 ? tamanho - 1 : 0;
    }
}

void animacao_tick() {
    if (!hmae || blocox == -2) return;   // no city on the screen yet
    if (perc_ordem < 0 || perc_ordem >= GRADE * GRADE) perc_ordem = 0;
    if (perc_ant < -1 || perc_ant >= GRADE * GRADE) perc_ant = -1;
    if (ult_ordem < 0 || ult_ordem > GRADE * GRADE) ult_ordem = 0;
    contextos c;
    c.abre();
    janela_anim j = janela_atual();
    int i = 0;
    for (; i + perc_ordem < ult_ordem; i += INTERVALO_CARROS) {
        const bloco_xy& agora = ordem[i + perc_ordem];
        if (j.contem(agora.x, agora.y)) {
            hcarro = carro_do_bloco(agora.x, agora.y, hcarro);
            desenha_no_bloco(c, j, hcarro, agora.x, agora.y, PF_OP_AND);
        }
        if (perc_ant != -1 && i + perc_ant < ult_ordem) {
            const bloco_xy& antes = ordem[i + perc_ant];
            if (j.contem(antes.x, antes.y)) apaga_bloco(c, antes.x, antes.y);
        }
    }
    c.fecha();
    // The last car of the previous tick may have run off the end of the list.
    if (i >= INTERVALO_CARROS && perc_ant != -1 && i + perc_ant < ult_ordem) {
        const bloco_xy& antes = ordem[i + perc_ant];
        if (j.contem(antes.x, antes.y)) redesenha_bloco(antes.x, antes.y);
    }
    avanca_fase();
    if (tem_mar) {
        if (j.contem(navio_posx, navio_posy)) {
            c.abre();
            desenha_no_bloco(c, j, hnavio, navio_posx, navio_posy, PF_OP_COPY);
            c.fecha();
        }
        if (navio_antx != -1 && j.contem(navio_antx, navio_posy)) redesenha_bloco(navio_antx, navio_posy);
        navio_antx = navio_posx;
        navio_posx = int16_t(navio_posx - 1);
        if (navio_posx < 0) navio_posx = int16_t(lado_cidade() - 1);
    }
}

void para_trafego() { pf_kill_timer(hmae, TIMER_TRAFEGO); }

void liga_trafego() { pf_set_timer(hmae, TIMER_TRAFEGO, PERIODO_TRAFEGO); }

void reinicia_trafego() {
    perc_ordem = 0;
    perc_ant = -1;
    if (ult_ordem > 0) liga_trafego();
}

void posiciona_navio() {
    navio_posx = int16_t(lado_cidade() - 1);
    navio_antx = -1;
    navio_posy = int16_t(linha_do_navio(TAMX));
}
