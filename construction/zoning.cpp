// Lots and demolition: the residential and commercial lots, and "Demolish and clean".
#include "construction/rule_helpers.h"
#include "construction/rules.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "platform/sound.h"

int limpos_extra = 0;
bloco_limpo limpo_extra[2];

bool delimita_residencial(int x, int y) {
    if (matriz[x][y] != TILE_CLEAR_TERRAIN) return recusa("Delimit empty areas for residences.");
    matriz[x][y] = TILE_RESIDENTIAL_LOT;
    pf_play_sound("martelo.wav");
    return true;
}

bool delimita_comercial(int x, int y) {
    if (matriz[x][y] != TILE_CLEAR_TERRAIN) return recusa("Delimit empty areas for commerce.");
    matriz[x][y] = TILE_COMMERCIAL_LOT;
    pf_play_sound("martelo.wav");
    return true;
}

namespace {

float custo_demolicao(int code) {
    if (shopping_piece(code) >= 0) return 20.0f;   // the whole shopping center
    switch (code) {
    case TILE_RESIDENTIAL_BUILDING: case TILE_OFFICE_BUILDING: return 10.0f;
    case TILE_TREES: return 2.0f;
    default: return 5.0f;
    }
}

// Clears (x, y) when it lies in the city and holds `peca`, a piece of the shopping center
// being demolished; true when it did.
bool limpa_peca(int x, int y, int peca) {
    if (!na_cidade(x, y) || matriz[x][y] != peca) return false;
    matriz[x][y] = TILE_CLEAR_TERRAIN;
    pop[x][y] = 0;
    limpo_extra[limpos_extra++] = bloco_limpo{x, y};
    return true;
}

// The other two pieces of the shopping center whose piece `code` stands at (x, y). Only
// blocks that really are its pieces go: pieces age and are re-rated one by one, and a city
// file can hold anything. The center is counted by its west piece, so `shoppings` drops
// only when that goes.
void demole_shopping(int code, int x, int y) {
    const int clicada = shopping_piece(code);
    const int oeste = x - clicada;   // column of the west piece
    for (int i = 0; i < SHOPPING_PIECES; ++i) {
        if (i == clicada) continue;
        const int peca = TILE_SHOPPING_WEST + i;
        if (limpa_peca(oeste + i, y, peca) && peca == TILE_SHOPPING_WEST) baixa_contador(peca);
    }
    if (limpos_extra == 2) {
        // Whole: the three blocks are repainted together from the west piece.
        demolir_shop = uint8_t(clicada + 1);
        limpos_extra = 0;
    }
}

}  // namespace

bool demole(int x, int y) {
    if (x == estx && y == esty) return recusa("You can't demolish the entrance of your city.");
    int code = matriz[x][y];
    if (tile_has(code, TILE_UNDEMOLISHABLE)) return recusa("You can't demolish an empty area.");
    dinheiro -= custo_demolicao(code);
    if (code == TILE_TREES && desmat < 255) ++desmat;   // the count of cut trees stops at 255
    baixa_contador(code);
    demolir_est = 0;
    demolir_shop = 0;
    limpos_extra = 0;
    if (is_road(code)) demolir_est = 1;
    if (tile_has(code, TILE_RESIDENTIAL_AREA)) subtrai_populacao(pop[x][y]);
    if (shopping_piece(code) >= 0) demole_shopping(code, x, y);
    matriz[x][y] = TILE_CLEAR_TERRAIN;
    pop[x][y] = 0;
    pf_play_sound("demolir.wav");
    return true;
}
