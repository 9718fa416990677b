// Urban growth: the re-rating scan before the accounts and the growth scan after them.
// Both run x in the outer loop and y in the inner one; what a block changes is seen at once by
// the blocks after it, and every random draw is made in the order written here.
#include "year/growth.h"
#include "model/city_state.h"
#include "model/random.h"
#include "year/commerce.h"

namespace {

// The city's side, never past the grids whatever a file said.
int lado() { return TAMX < GRADE ? TAMX : GRADE; }

bool vizinho(int x, int y, int a, int b) {
    const int n = lado();
    const int dx[4] = {-1, 1, 0, 0};   // west, east, south, north
    const int dy[4] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        const int nx = x + dx[i], ny = y + dy[i];
        if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
        if (matriz[nx][ny] == a || matriz[nx][ny] == b) return true;
    }
    return false;
}

bool comercio_reavaliado(int code) {
    switch (code) {
    case 115: case 117: case 119: case 120: case 121: case 122: case 127: case 128: case 129:
        return true;
    default:
        return false;
    }
}

// Residential rate by the best road.
float taxa_residencial(int achou) {
    switch (achou) {
    case 101: return 0.30f;
    case 103: return 0.35f;
    case 104: return 0.45f;
    case 106: return 0.45f;
    case 110: return 0.65f;
    case 109: return 0.75f;
    default: return 0.0f;
    }
}

// Back to the residential lot; its inhabitants leave.
void abandona_residencia(int x, int y) {
    tira_populacao(pop[x][y]);
    matriz[x][y] = 111;
    pop[x][y] = 0;
    taxas[x][y] = 0.0f;
}

void reavalia_residencia(int x, int y) {
    const int achou = melhor_estrada(x, y, false);
    if (achou == 0) {
        abandona_residencia(x, y);
    } else if (achou == 110 || achou == 109) {
        taxas[x][y] = taxa_residencial(achou);
    } else if (matriz[x][y] == 113) {
        abandona_residencia(x, y);   // a building lives only next to a powered paved road
    } else {
        taxas[x][y] = taxa_residencial(achou);
    }
}

void reavalia_comercio(int x, int y) {
    const int code = matriz[x][y];
    const int achou = melhor_estrada(x, y, true);
    if (achou == 0) {
        matriz[x][y] = 118;   // a shopping center loses its west piece only
        taxas[x][y] = 0.0f;
        pop[x][y] = 0;
        baixa_comercio(code);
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
    matriz[x][y] = 112;
    vida_util[x][y] = uint8_t(vida);
}

// A residential building: its floors, two draws of 1 to 5 inhabitants per floor, then the
// useful life; as with a house, it does not grow past the most inhabitants the city holds.
void constroi_predio(int x, int y, int achou) {
    int pisos;
    if (achou == 110) {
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
    taxas[x][y] = achou == 110 ? 0.65f : 0.75f;
    matriz[x][y] = 113;
    vida_util[x][y] = uint8_t(vida);
}

void cresce_residencial(int x, int y) {
    const int achou = melhor_estrada(x, y, false);
    if (achou == 0) return;
    const int d = 1 + sorteio(10);
    switch (achou) {
    case 101: if (d < 4) constroi_casa(x, y, 1 + sorteio(3), 0.30f); break;
    case 103: if (d < 5) constroi_casa(x, y, 1 + sorteio(4), 0.35f); break;
    case 104: if (d < 6) constroi_casa(x, y, 1 + sorteio(5), 0.45f); break;
    case 106: if (d < 8) constroi_casa(x, y, 1 + sorteio(5), 0.45f); break;
    case 110:
        if (d > 5)
            constroi_casa(x, y, 1 + sorteio(5), 0.65f);
        else if (d > 1)
            constroi_predio(x, y, 110);
        break;
    case 109:
        if (d < 4)
            constroi_casa(x, y, 1 + sorteio(5), 0.75f);
        else
            constroi_predio(x, y, 109);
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
    {122, 200, 10},   // small market
    {119, 100, 10},   // shop
    {128, 150, 10},   // restaurant
    {121, 200, 10},   // gas station
    {117, 200, 100},  // supermarket
    {120, 350, 100},  // office building
    {127, 350, 10},   // hotel
    {115, 500, 100},  // bank
    {129, 1000, 100}, // shopping center
};

// The kind is created when d is below this, for q inhabitants per building of the kind.
int limiar(int code, long q) {
    switch (code) {
    case 122: return q < 100 ? 4 : 6;
    case 119: return q < 50 ? 3 : 7;
    case 128: return 7;
    case 121: return q < 75 ? 3 : 7;
    case 117: return q < 100 ? 25 : 75;
    case 120: return q < 100 ? 20 : q < 250 ? 30 : 50;
    case 127: return q < 100 ? 3 : q < 250 ? 4 : 6;
    case 115: return q < 100 ? 0 : q < 200 ? 5 : q < 300 ? 15 : q < 400 ? 30 : 50;
    case 129: return q < 500 ? 0 : q < 750 ? 30 : 70;
    default: return 0;
    }
}

void constroi_comercio(int x, int y, int code, int achou, long q) {
    uint8_t* contador = contador_comercio(code);
    ++*contador;
    matriz[x][y] = uint8_t(code);
    if (code == 120) {
        const int pisos = (q < 100 ? 2 : q < 250 ? 4 : 6) + sorteio(3);
        int staff = 0;
        for (int i = 0; i < pisos; ++i) {
            staff += 1 + sorteio(3);
            staff += 1 + sorteio(3);
        }
        andares[x][y] = uint8_t(pisos);
        pop[x][y] = uint8_t(staff);   // staff, not inhabitants
        vida_util[x][y] = uint8_t(10 + sorteio(6));
        taxas[x][y] = achou == 110 ? 0.75f : 0.85f;
    } else if (code == 129) {
        matriz[x + 1][y] = 130;
        matriz[x + 2][y] = 131;
        for (int i = 0; i < 3; ++i) vida_util[x + i][y] = uint8_t(15 + sorteio(11));
        pop[x][y] = 1;
        taxas[x][y] = taxa_comercio(129, achou);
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
    const int n = lado();
    for (const tipo_comercio& t : tipos) {
        if (matriz[x][y] != 118) break;
        const long contagem = *contador_comercio(t.code);
        if (contagem * t.espaco >= populacao) continue;
        if (contagem >= 255) continue;   // the counter is full: no more of this kind
        if (t.code == 129 && !(x + 2 < n && matriz[x + 1][y] == 118 && matriz[x + 2][y] == 118))
            continue;
        const long q = populacao / (contagem + 1);
        const int d = sorteio(t.faixa);
        if (d < limiar(t.code, q)) constroi_comercio(x, y, t.code, achou, q);
    }
}

}  // namespace

int melhor_estrada(int x, int y, bool comercio) {
    if (estrada[x][y] == 0) return 0;
    if (vizinho(x, y, 108, 109)) return 109;
    if (vizinho(x, y, 110, 110)) return 110;
    if (comercio) return 0;
    if (vizinho(x, y, 106, 107)) return 106;
    if (vizinho(x, y, 104, 105)) return 104;
    if (vizinho(x, y, 103, 103)) return 103;
    if (vizinho(x, y, 101, 102)) return 101;
    return 0;
}

void reavalia_construcoes() {
    const int n = lado();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int code = matriz[x][y];
            if (code == 112 || code == 113)
                reavalia_residencia(x, y);
            else if (comercio_reavaliado(code))
                reavalia_comercio(x, y);
        }
}

void cresce_lotes() {
    const int n = lado();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            if (matriz[x][y] == 111)
                cresce_residencial(x, y);
            else if (matriz[x][y] == 118)
                cresce_comercial(x, y);
        }
}
