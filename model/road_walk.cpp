// The road walk: which road blocks the entrance reaches, in depth-first order east, west,
// south, north, and which blocks touch them.
//
// The walk keeps its own stack instead of recursing, so that a single road winding through
// all 1600 blocks of the largest city cannot run out of call stack. Each frame remembers
// which neighbour comes next; a neighbour is tested only when its turn comes, exactly as a
// recursive walk would test it, so the visiting order is the same.
#include "model/road_walk.h"
#include <cstring>
#include "model/city_state.h"
#include "model/tile_catalogue.h"

namespace {

// The grids framed by one block of nothing on every side, so that a neighbour is always
// readable: index (x + 1) * LARGO + (y + 1) is block (x, y).
constexpr int LARGO = GRADE + 2;

struct passo {
    int16_t indice;     // in the framed grid
    uint8_t proximo;    // next neighbour to try: 0 east, 1 west, 2 south, 3 north, 4 done
};

passo pilha[GRADE * GRADE];
// 1 on a road block of the city area that the walk has not visited yet.
uint8_t livre[LARGO * LARGO];

}  // namespace

bool estrada_em(int x, int y) { return na_cidade(x, y) && is_road(matriz[x][y]); }

void perc_estrada(int16_t x0, int16_t y0) {
    // The side and the count live in locals: the byte grids written below could otherwise
    // alias them, and every store would force them to be read again.
    const int n = lado_cidade();
    if (x0 < 0 || y0 < 0 || x0 >= n || y0 >= n || perc[x0][y0]) return;
    std::memset(livre, 0, sizeof livre);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            livre[(x + 1) * LARGO + y + 1] = uint8_t(is_road(matriz[x][y]) & !perc[x][y]);
    int conta = ult_ordem;
    // Steps 1 to 3 of a visit: mark, list, and mark the neighbours inside the city.
    auto visita = [&](int i) {
        int x = i / LARGO - 1, y = i % LARGO - 1;
        perc[x][y] = 1;
        livre[i] = 0;
        if (conta < GRADE * GRADE) ordem[conta++] = bloco_xy{uint8_t(x), uint8_t(y)};
        if (x + 1 < n) estrada[x + 1][y] = 1;
        if (x >= 1) estrada[x - 1][y] = 1;
        if (y + 1 < n) estrada[x][y + 1] = 1;
        if (y >= 1) estrada[x][y - 1] = 1;
    };
    // The block being visited stays in registers; the stack keeps the blocks below it, each
    // with the neighbour whose turn comes when the walk returns to it.
    int topo = 0, i = (x0 + 1) * LARGO + y0 + 1, d = 0;
    visita(i);
    for (;;) {
        // The first neighbour still open now, from the one whose turn has come, is the next
        // visit, as a recursive walk would find it after its earlier branches. Plain tests:
        // on a long road the processor guesses them right and runs ahead.
        int k;
        if (d == 0 && livre[i + LARGO])
            k = 0;
        else if (d <= 1 && livre[i - LARGO])
            k = 1;
        else if (d <= 2 && livre[i + 1])
            k = 2;
        else if (d <= 3 && livre[i - 1])
            k = 3;
        else
            k = 4;
        if (k < 4) {
            // Every block enters the stack once (it is no longer open), so 1600 frames suffice.
            pilha[topo++] = passo{int16_t(i), uint8_t(k + 1)};
            // East, west, south, north: +LARGO, -LARGO, +1, -1, taken from one word by shifting.
            constexpr uint32_t passos = uint32_t(LARGO + 64) | uint32_t(64 - LARGO) << 8 | 65u << 16 | 63u << 24;
            i += int((passos >> (8 * k)) & 0xFF) - 64;
            d = 0;
            visita(i);
        } else {
            if (topo == 0) break;
            const passo& p = pilha[--topo];
            i = p.indice;
            d = p.proximo;
        }
    }
    ult_ordem = int16_t(conta);
}

void refaz_percurso() {
    ult_ordem = 0;
    // Only the city area is cleared: the rest of the grids is never read or written.
    const int n = lado_cidade();
    for (int x = 0; x < n; ++x) {
        std::memset(perc[x], 0, size_t(n));
        std::memset(estrada[x], 0, size_t(n));
    }
    if (estx != -1) perc_estrada(estx, esty);
}
