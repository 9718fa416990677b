// Lots and demolition: tools 406, 421 and 411.
#include "construction/rule_helpers.h"
#include "construction/rules.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "platform/sound.h"

int limpos_extra = 0;
bloco_limpo limpo_extra[2];

bool delimita_residencial(int x, int y) {
    if (matriz[x][y] != 100) return recusa("Delimit empty areas for residences.");
    matriz[x][y] = 111;
    pf_play_sound("martelo.wav");
    return true;
}

bool delimita_comercial(int x, int y) {
    if (matriz[x][y] != 100) return recusa("Delimit empty areas for commerce.");
    matriz[x][y] = 118;
    pf_play_sound("martelo.wav");
    return true;
}

namespace {

float custo_demolicao(int code) {
    switch (code) {
    case 129: case 130: case 131: return 20.0f;   // the whole shopping center
    case 113: case 120: return 10.0f;
    case 135: return 2.0f;
    default: return 5.0f;
    }
}

// Clears (x, y) when it lies in the city and holds `peca`, a piece of the shopping center
// being demolished; true when it did.
bool limpa_peca(int x, int y, int peca) {
    if (!dentro(x, y) || matriz[x][y] != peca) return false;
    matriz[x][y] = 100;
    pop[x][y] = 0;
    limpo_extra[limpos_extra++] = bloco_limpo{x, y};
    return true;
}

// The other two pieces of the shopping center whose piece `code` stands at (x, y). Only
// blocks that really are its pieces go: pieces age and are re-rated one by one, and a city
// file can hold anything. The center is counted by its west piece, so `shoppings` drops
// only when that goes.
void demole_shopping(int code, int x, int y) {
    int oeste = x - (code - 129);   // column of the west piece
    for (int peca = 129; peca <= 131; ++peca) {
        int px = oeste + (peca - 129);
        if (px == x) continue;
        if (limpa_peca(px, y, peca) && peca == 129) baixa_contador(129);
    }
    if (limpos_extra == 2) {
        // Whole: the three blocks are repainted together from the west piece.
        demolir_shop = uint8_t(code - 128);
        limpos_extra = 0;
    }
}

}  // namespace

bool demole(int x, int y) {
    if (x == estx && y == esty) return recusa("You can't demolish the entrance of your city.");
    int code = matriz[x][y];
    if (code == 100 || code == 126 || code == 138) return recusa("You can't demolish an empty area.");
    dinheiro -= custo_demolicao(code);
    if (code == 135 && desmat < 255) ++desmat;   // the count of cut trees stops at 255
    baixa_contador(code);
    demolir_est = 0;
    demolir_shop = 0;
    limpos_extra = 0;
    if (is_road(code)) demolir_est = 1;
    if (code == 112 || code == 113) subtrai_populacao(pop[x][y]);
    if (code >= 129 && code <= 131) demole_shopping(code, x, y);
    matriz[x][y] = 100;
    pop[x][y] = 0;
    pf_play_sound("demolir.wav");
    return true;
}
