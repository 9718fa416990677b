// The road walk: which road blocks the entrance reaches, in depth-first order east, west,
// south, north, and which blocks touch them.
//
// The walk keeps its own stack instead of recursing, so that a single road winding through
// all 1600 blocks of the largest city cannot run out of call stack. Each frame remembers
// which neighbour comes next; a neighbour is tested only when its turn comes, exactly as a
// recursive walk would test it, so the visiting order is the same.
#include "model/road_walk.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"

namespace {

struct passo {
    int16_t x, y;
    uint8_t proximo;   // next neighbour to try: 0 east, 1 west, 2 south, 3 north, 4 done
};

passo pilha[GRADE * GRADE];

// Steps 1 to 3 of a visit: mark, list, and mark the neighbours inside the city.
void visita(int x, int y) {
    perc[x][y] = 1;
    if (ult_ordem < GRADE * GRADE) {
        ordem[ult_ordem] = bloco_xy{uint8_t(x), uint8_t(y)};
        ++ult_ordem;
    }
    if (x + 1 < lado_cidade()) estrada[x + 1][y] = 1;
    if (x >= 1) estrada[x - 1][y] = 1;
    if (y + 1 < lado_cidade()) estrada[x][y + 1] = 1;
    if (y >= 1) estrada[x][y - 1] = 1;
}

}  // namespace

bool estrada_em(int x, int y) { return na_cidade(x, y) && is_road(matriz[x][y]); }

void perc_estrada(int16_t x, int16_t y) {
    if (!na_cidade(x, y) || perc[x][y]) return;
    static const int dx[4] = {1, -1, 0, 0};
    static const int dy[4] = {0, 0, 1, -1};
    int topo = 0;
    visita(x, y);
    pilha[topo++] = passo{x, y, 0};
    while (topo > 0) {
        passo& p = pilha[topo - 1];
        if (p.proximo >= 4) {
            --topo;
            continue;
        }
        int d = p.proximo++;
        int nx = p.x + dx[d], ny = p.y + dy[d];
        if (!estrada_em(nx, ny) || perc[nx][ny]) continue;
        // Every block enters the stack once (perc is set first), so 1600 frames always suffice.
        visita(nx, ny);
        pilha[topo++] = passo{int16_t(nx), int16_t(ny), 0};
    }
}

void refaz_percurso() {
    ult_ordem = 0;
    for (int x = 0, n = lado_cidade(); x < n; ++x)
        for (int y = 0; y < n; ++y) {
            perc[x][y] = 0;
            estrada[x][y] = 0;
        }
    if (estx != -1) perc_estrada(estx, esty);
}
