// Ageing: every year paved roads and private buildings lose a year of useful life, and at its
// end fall back to a simpler state.
#include "year/ageing.h"
#include "model/city_state.h"
#include "model/road_walk.h"
#include "model/tile_catalogue.h"
#include "year/commerce.h"

namespace {

// A paving-stone road keeps no direction: it becomes a west-east road when it has road
// neighbours along x only, a north-south road otherwise.
bool segue_x(int x, int y) {
    const bool ao_longo_x = estrada_em(x - 1, y) || estrada_em(x + 1, y);
    const bool ao_longo_y = estrada_em(x, y + 1) || estrada_em(x, y - 1);
    return ao_longo_x && !ao_longo_y;
}

// The non-paved road that a paved road at (x, y) falls back to: its power lines stay, asphalt
// keeps its direction, paving stones take one from their neighbours.
uint8_t estrada_de_terra(int code, int x, int y) {
    const bool oeste_leste =
        tile_has(code, TILE_HORIZONTAL) || (!tile_has(code, TILE_VERTICAL) && segue_x(x, y));
    return uint8_t(road_code(SURFACE_NON_PAVED, tile_has(code, TILE_POWERED), oeste_leste));
}

void fim_da_vida(int x, int y) {
    const int code = matriz[x][y];
    if (tile_has(code, TILE_RESIDENTIAL_AREA)) {
        subtrai_populacao(pop[x][y]);
        matriz[x][y] = TILE_RESIDENTIAL_LOT;
    } else if (tile_has(code, TILE_COMMERCE)) {
        matriz[x][y] = TILE_COMMERCIAL_LOT;
        taxas[x][y] = 0.0f;
        baixa_contador(code);
    } else if (tile_has(code, TILE_COMMERCIAL_AREA)) {   // the other pieces of a shopping center
        matriz[x][y] = TILE_COMMERCIAL_LOT;
    } else if (tile_has(code, TILE_ROAD | TILE_PAVED)) {
        matriz[x][y] = estrada_de_terra(code, x, y);
    }
    pop[x][y] = 0;
}

}  // namespace

bool envelhece_tile(int code) { return tile_has(code, TILE_AGES); }

void envelhece() {
    const int n = lado_cidade();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            if (!envelhece_tile(matriz[x][y])) continue;
            // A life already spent (a file may hold 0) ends now rather than wrapping to 255 years.
            if (vida_util[x][y] > 0) --vida_util[x][y];
            if (vida_util[x][y] == 0) fim_da_vida(x, y);
        }
}
