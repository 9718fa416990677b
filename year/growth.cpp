// Urban growth: the re-rating scan before the accounts and the growth scan after them.
// Both run x in the outer loop and y in the inner one; what a block changes is seen at once by
// the blocks after it, and every random draw is made in the order written here.
#include "year/growth.h"
#include "model/city_state.h"
#include "model/random.h"
#include "model/tile_catalogue.h"
#include "year/commerce.h"

namespace {

// The kind of road a code is, named by the code that stands for the kind (the west-east one
// where the kind has a direction); 0 for anything but a road.
int tipo_de_estrada(int code) {
    if (!is_road(code)) return 0;
    const road_surface superficie = tile_has(code, TILE_ASPHALT)          ? SURFACE_ASPHALT
                                    : tile_has(code, TILE_PAVING_STONES) ? SURFACE_PAVING_STONES
                                                                          : SURFACE_NON_PAVED;
    return road_code(superficie, tile_has(code, TILE_POWERED), true);
}

// Is one of the four neighbours of (x, y) inside the city a road of that kind?
bool vizinho(int x, int y, int tipo) {
    const int dx[4] = {-1, 1, 0, 0};   // west, east, south, north
    const int dy[4] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        const int nx = x + dx[i], ny = y + dy[i];
        if (na_cidade(nx, ny) && tipo_de_estrada(matriz[nx][ny]) == tipo) return true;
    }
    return false;
}

// The kinds of road, best first; commerce cares only for the first two.
const int kEstradas[] = {TILE_POWERED_ASPHALT_WE, TILE_POWERED_PAVING_STONE, TILE_POWERED_NON_PAVED_WE,
                         TILE_ASPHALT_WE,         TILE_PAVING_STONE,         TILE_NON_PAVED_WE};
const int kEstradasDoComercio = 2;

// Residential rate by the best road.
float taxa_residencial(int achou) {
    switch (achou) {
    case TILE_NON_PAVED_WE: return 0.30f;
    case TILE_PAVING_STONE: return 0.35f;
    case TILE_ASPHALT_WE: return 0.45f;
    case TILE_POWERED_NON_PAVED_WE: return 0.45f;
    case TILE_POWERED_PAVING_STONE: return 0.65f;
    case TILE_POWERED_ASPHALT_WE: return 0.75f;
    default: return 0.0f;
    }
}

// Back to the residential lot; its inhabitants leave.
void abandona_residencia(int x, int y) {
    subtrai_populacao(pop[x][y]);
    matriz[x][y] = TILE_RESIDENTIAL_LOT;
    pop[x][y] = 0;
    taxas[x][y] = 0.0f;
}

void reavalia_residencia(int x, int y) {
    const int achou = melhor_estrada(x, y, false);
    if (achou == 0) {
        abandona_residencia(x, y);
    } else if (achou == TILE_POWERED_PAVING_STONE || achou == TILE_POWERED_ASPHALT_WE) {
        taxas[x][y] = taxa_residencial(achou);
    } else if (matriz[x][y] == TILE_RESIDENTIAL_BUILDING) {
        abandona_residencia(x, y);   // a building lives only next to a powered paved road
    } else {
        taxas[x][y] = taxa_residencial(achou);
    }
}

void reavalia_comercio(int x, int y) {
    const int code = matriz[x][y];
    const int achou = melhor_estrada(x, y, true);
    if (achou == 0) {
        matriz[x][y] = TILE_COMMERCIAL_LOT;   // a shopping center loses its west piece only
        taxas[x][y] = 0.0f;
        pop[x][y] = 0;
        baixa_contador(code);
    } else {
        taxas[x][y] = taxa_comercio(code, achou);
    }
}

// A house on a residential lot: the inhabitants, then the useful life. It does not grow when
// the city cannot hold its inhabitants (the draws are made all the same).
void constroi_casa(int x, int y, int habitantes, float taxa) {
    const int vida = 10 + sorteio(21);
    if (populacao + habitantes > POPULACAO_MAXIMA) return;
    pop[x][y] = uint8_t(habitantes);
    taxas[x][y] = taxa;
    populacao = int16_t(populacao + habitantes);
    matriz[x][y] = TILE_HOUSE;
    vida_util[x][y] = uint8_t(vida);
}

// A residential building: its floors, two draws of 1 to 5 inhabitants per floor, then the
// useful life; as with a house, it does not grow past the most inhabitants the city holds.
void constroi_predio(int x, int y, int achou) {
    int pisos;
    if (achou == TILE_POWERED_PAVING_STONE) {
        const int e = 1 + sorteio(10);
        pisos = e < 4 ? 6 + sorteio(3) : 2 + sorteio(4);
    } else {
        const int e = sorteio(10);
        if (e + 1 < 3)
            pisos = 9 + sorteio(2);
        else if (e < 6)
            pisos = 6 + sorteio(3);
        else
            pisos = 2 + sorteio(4);
    }
    int habitantes = 0;
    for (int i = 0; i < pisos; ++i) {
        habitantes += 1 + sorteio(5);
        habitantes += 1 + sorteio(5);
    }
    const int vida = 10 + sorteio(21);
    if (populacao + habitantes > POPULACAO_MAXIMA) return;
    andares[x][y] = uint8_t(pisos);
    pop[x][y] = uint8_t(habitantes);
    populacao = int16_t(populacao + habitantes);
    taxas[x][y] = achou == TILE_POWERED_PAVING_STONE ? 0.65f : 0.75f;
    matriz[x][y] = TILE_RESIDENTIAL_BUILDING;
    vida_util[x][y] = uint8_t(vida);
}

void cresce_residencial(int x, int y) {
    const int achou = melhor_estrada(x, y, false);
    if (achou == 0) return;
    const int d = 1 + sorteio(10);
    switch (achou) {
    case TILE_NON_PAVED_WE: if (d < 4) constroi_casa(x, y, 1 + sorteio(3), 0.30f); break;
    case TILE_PAVING_STONE: if (d < 5) constroi_casa(x, y, 1 + sorteio(4), 0.35f); break;
    case TILE_ASPHALT_WE: if (d < 6) constroi_casa(x, y, 1 + sorteio(5), 0.45f); break;
    case TILE_POWERED_NON_PAVED_WE: if (d < 8) constroi_casa(x, y, 1 + sorteio(5), 0.45f); break;
    case TILE_POWERED_PAVING_STONE:
        if (d > 5)
            constroi_casa(x, y, 1 + sorteio(5), 0.65f);
        else if (d > 1)
            constroi_predio(x, y, achou);
        break;
    case TILE_POWERED_ASPHALT_WE:
        if (d < 4)
            constroi_casa(x, y, 1 + sorteio(5), 0.75f);
        else
            constroi_predio(x, y, achou);
        break;
    default: break;
    }
}

// The kinds of commerce in the order a commercial lot tries them.
struct tipo_comercio {
    int code;
    int espaco;   // inhabitants per building of the kind already standing
    int faixa;    // d is drawn as r(faixa)
};
const tipo_comercio tipos[] = {
    {TILE_SMALL_MARKET, 200, 10},
    {TILE_SHOP, 100, 10},
    {TILE_RESTAURANT, 150, 10},
    {TILE_GAS_STATION, 200, 10},
    {TILE_SUPERMARKET, 200, 100},
    {TILE_OFFICE_BUILDING, 350, 100},
    {TILE_HOTEL, 350, 10},
    {TILE_BANK, 500, 100},
    {TILE_SHOPPING_WEST, 1000, 100},
};

// The kind is created when d is below this, for q inhabitants per building of the kind.
int limiar(int code, long q) {
    switch (code) {
    case TILE_SMALL_MARKET: return q < 100 ? 4 : 6;
    case TILE_SHOP: return q < 50 ? 3 : 7;
    case TILE_RESTAURANT: return 7;
    case TILE_GAS_STATION: return q < 75 ? 3 : 7;
    case TILE_SUPERMARKET: return q < 100 ? 25 : 75;
    case TILE_OFFICE_BUILDING: return q < 100 ? 20 : q < 250 ? 30 : 50;
    case TILE_HOTEL: return q < 100 ? 3 : q < 250 ? 4 : 6;
    case TILE_BANK: return q < 100 ? 0 : q < 200 ? 5 : q < 300 ? 15 : q < 400 ? 30 : 50;
    case TILE_SHOPPING_WEST: return q < 500 ? 0 : q < 750 ? 30 : 70;
    default: return 0;
    }
}

// Are the `n` blocks east of (x, y) commercial lots of the city?
bool lotes_a_leste(int x, int y, int n) {
    for (int i = 1; i <= n; ++i)
        if (!na_cidade(x + i, y) || matriz[x + i][y] != TILE_COMMERCIAL_LOT) return false;
    return true;
}

void constroi_comercio(int x, int y, int code, int achou, long q) {
    uint8_t* contador = contador_comercio(code);
    ++*contador;
    matriz[x][y] = uint8_t(code);
    if (code == TILE_OFFICE_BUILDING) {
        const int pisos = (q < 100 ? 2 : q < 250 ? 4 : 6) + sorteio(3);
        int staff = 0;
        for (int i = 0; i < pisos; ++i) {
            staff += 1 + sorteio(3);
            staff += 1 + sorteio(3);
        }
        andares[x][y] = uint8_t(pisos);
        pop[x][y] = uint8_t(staff);   // staff, not inhabitants
        vida_util[x][y] = uint8_t(10 + sorteio(6));
        taxas[x][y] = achou == TILE_POWERED_PAVING_STONE ? 0.75f : 0.85f;
    } else if (code == TILE_SHOPPING_WEST) {
        matriz[x + 1][y] = TILE_SHOPPING_MIDDLE;
        matriz[x + 2][y] = TILE_SHOPPING_EAST;
        for (int i = 0; i < SHOPPING_PIECES; ++i) vida_util[x + i][y] = uint8_t(15 + sorteio(11));
        pop[x][y] = 1;
        taxas[x][y] = taxa_comercio(code, achou);
        taxas[x + 1][y] = 0.0f;
        taxas[x + 2][y] = 0.0f;
    } else {
        vida_util[x][y] = uint8_t(10 + sorteio(6));
        pop[x][y] = 1;
        taxas[x][y] = taxa_comercio(code, achou);
    }
}

void cresce_comercial(int x, int y) {
    const int achou = melhor_estrada(x, y, true);
    if (achou == 0) return;
    for (const tipo_comercio& t : tipos) {
        if (matriz[x][y] != TILE_COMMERCIAL_LOT) break;
        const long contagem = *contador_comercio(t.code);
        if (contagem * t.espaco >= populacao) continue;
        if (contagem >= 255) continue;   // the counter is full: no more of this kind
        if (t.code == TILE_SHOPPING_WEST && !lotes_a_leste(x, y, SHOPPING_PIECES - 1)) continue;
        const long q = populacao / (contagem + 1);
        const int d = sorteio(t.faixa);
        if (d < limiar(t.code, q)) constroi_comercio(x, y, t.code, achou, q);
    }
}

}  // namespace

int melhor_estrada(int x, int y, bool comercio) {
    if (estrada[x][y] == 0) return 0;
    const int tipos_vistos = comercio ? kEstradasDoComercio : int(sizeof kEstradas / sizeof kEstradas[0]);
    for (int i = 0; i < tipos_vistos; ++i)
        if (vizinho(x, y, kEstradas[i])) return kEstradas[i];
    return 0;
}

void reavalia_construcoes() {
    const int n = lado_cidade();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int code = matriz[x][y];
            if (tile_has(code, TILE_RESIDENTIAL_AREA))
                reavalia_residencia(x, y);
            else if (tile_has(code, TILE_COMMERCE))
                reavalia_comercio(x, y);
        }
}

void cresce_lotes() {
    const int n = lado_cidade();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            if (matriz[x][y] == TILE_RESIDENTIAL_LOT)
                cresce_residencial(x, y);
            else if (matriz[x][y] == TILE_COMMERCIAL_LOT)
                cresce_comercial(x, y);
        }
}
