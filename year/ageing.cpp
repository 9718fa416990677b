// Ageing: every year paved roads and private buildings lose a year of useful life, and at its
// end fall back to a simpler state.
#include "year/ageing.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "year/commerce.h"

namespace {

int lado() { return TAMX < GRADE ? TAMX : GRADE; }

bool estrada_em(int x, int y) {
    const int n = lado();
    return x >= 0 && y >= 0 && x < n && y < n && is_road(matriz[x][y]);
}

// A paving-stone road keeps no direction: it becomes a west-east road when it has road
// neighbours along x only, a north-south road otherwise.
bool segue_x(int x, int y) {
    const bool ao_longo_x = estrada_em(x - 1, y) || estrada_em(x + 1, y);
    const bool ao_longo_y = estrada_em(x, y + 1) || estrada_em(x, y - 1);
    return ao_longo_x && !ao_longo_y;
}

void fim_da_vida(int x, int y) {
    const int code = matriz[x][y];
    switch (code) {
    case 112:
    case 113:
        tira_populacao(pop[x][y]);
        matriz[x][y] = 111;
        break;
    case 115: case 117: case 119: case 120: case 121: case 122: case 127: case 128: case 129:
        matriz[x][y] = 118;
        taxas[x][y] = 0.0f;
        baixa_comercio(code);
        break;
    case 130:
    case 131:
        matriz[x][y] = 118;
        break;
    case 103: matriz[x][y] = segue_x(x, y) ? 101 : 102; break;
    case 110: matriz[x][y] = segue_x(x, y) ? 106 : 107; break;
    case 104: matriz[x][y] = 101; break;
    case 105: matriz[x][y] = 102; break;
    case 109: matriz[x][y] = 106; break;
    case 108: matriz[x][y] = 107; break;
    default: break;
    }
    pop[x][y] = 0;
}

}  // namespace

bool envelhece_tile(int code) {
    switch (code) {
    case 100: case 111: case 118: case 126: case 135: case 138:               // land, lots, nature
    case 101: case 102: case 106: case 107:                                   // non-paved roads
    case 114: case 116: case 123: case 124: case 125: case 136: case 137:     // public buildings
    case 139: case 140:
        return false;
    default:
        return true;
    }
}

void envelhece() {
    const int n = lado();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            if (!envelhece_tile(matriz[x][y])) continue;
            // A life already spent (a file may hold 0) ends now rather than wrapping to 255 years.
            if (vida_util[x][y] > 0) --vida_util[x][y];
            if (vida_util[x][y] == 0) fim_da_vida(x, y);
        }
}
