// The construction click: from a pixel of the map to a block, the tool's rule, and what an
// accepted action repaints and recomputes.
#include "construction/rules.h"
#include "construction/tools.h"
#include "model/city_state.h"
#include "model/road_walk.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/animation.h"
#include "view/map_view.h"
#include "view/status_line.h"

bool aplica_regra(int tool, int x, int y) {
    switch (tool) {
    case CMD_ROAD: case CMD_PAVING: case CMD_ASPHALT: return constroi_estrada(tool, x, y);
    case CMD_POWER: return constroi_luz(x, y);
    case CMD_REMOVE_PAVING: return retira_paralelepipedos(x, y);
    case CMD_PUT_PAVING: return poe_paralelepipedos(x, y);
    case CMD_RESIDENTIAL: return delimita_residencial(x, y);
    case CMD_COMMERCIAL: return delimita_comercial(x, y);
    case CMD_DEMOLISH: return demole(x, y);
    case CMD_PUMP: case CMD_SCHOOL: case CMD_PARK: case CMD_POLICE: case CMD_HOSPITAL: case CMD_NURSERY:
    case CMD_CITY_HALL: case CMD_PORT: case CMD_BUS:
        return constroi_edificio(tool, x, y);
    default: return false;
    }
}

namespace {

void repinta(const pf_rect& r) {
    pf_invalidate(hmae, &r, true);
    pf_update_window(hmae);
}

}  // namespace

resultado_clique clique_construcao(int px, int py) {
    if (construtor == 0) return CLIQUE_NADA;
    // Outside the city, or in the strip that the whole-pixel block size leaves at the right
    // and bottom of the window (in a quarter of a 40x40 city that strip would otherwise fall
    // on the next quarter's first column or row, which is not in view): no block.
    int x, y;
    if (!bloco_no_ponto(px, py, &x, &y)) return CLIQUE_NADA;
    int16_t antes_x = blocox, antes_y = blocoy;
    retang = retangulo_bloco(x, y);
    blocox = int16_t(x);
    blocoy = int16_t(y);
    int tool = construtor;
    if (!aplica_regra(tool, x, y)) {
        // A refusal repaints nothing, so its block must not stay asked for: the next paint of
        // the whole window (a restore or a resize) would draw that block alone on an erased map.
        blocox = antes_x;
        blocoy = antes_y;
        return CLIQUE_RECUSADO;
    }

    atualiza_status();
    const bool obra_de_rua = tool == CMD_ROAD || tool == CMD_PAVING || tool == CMD_ASPHALT;
    if (estx != -1 && (obra_de_rua || (tool == CMD_DEMOLISH && demolir_est))) {
        para_trafego();
        repinta(retang);
        refaz_percurso();
        reinicia_trafego();
        return CLIQUE_ACEITO;
    }
    if (tool == CMD_DEMOLISH && demolir_shop >= 1 && demolir_shop <= 3) {
        int oeste = x - (demolir_shop - 1);
        pf_rect a = retangulo_bloco(oeste, y), b = retangulo_bloco(oeste + 2, y);
        retang = pf_rect{a.left, a.top, b.right, b.bottom};
        blocox = int16_t(oeste);
    }
    repinta(retang);
    // Pieces of a shopping center that was no longer whole: each one that went alone.
    if (tool == CMD_DEMOLISH)
        for (int i = 0; i < limpos_extra; ++i) {
            blocox = int16_t(limpo_extra[i].x);
            blocoy = int16_t(limpo_extra[i].y);
            repinta(retangulo_bloco(limpo_extra[i].x, limpo_extra[i].y));
        }
    return CLIQUE_ACEITO;
}
