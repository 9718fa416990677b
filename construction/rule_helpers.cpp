// What the rules share: neighbours, the refusal, and counters that never wrap.
#include "construction/rule_helpers.h"
#include "model/city_state.h"
#include "view/messages.h"

bool dentro(int x, int y) { return x >= 0 && y >= 0 && x < TAMX && y < TAMX; }

bool vizinho_com(int x, int y, bool (*qualifica)(int code)) {
    static const int dx[4] = {-1, 1, 0, 0};   // west, east, south, north
    static const int dy[4] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        int nx = x + dx[i], ny = y + dy[i];
        if (dentro(nx, ny) && qualifica(matriz[nx][ny])) return true;
    }
    return false;
}

bool recusa(const char* text, const char* sound) {
    aviso(hmae, text, sound);
    return false;
}

namespace {
void baixa(uint8_t& contador) {
    if (contador > 0) --contador;
}
}  // namespace

void baixa_contador(int code) {
    switch (code) {
    case 114: baixa(bombas); break;
    case 115: baixa(bancos); break;
    case 116: baixa(escolas); break;
    case 117: baixa(supers); break;
    case 119: baixa(lojas); break;
    case 120: baixa(salas); break;
    case 121: baixa(postos); break;
    case 122: baixa(armazens); break;
    case 123: baixa(pracas); break;
    case 124: baixa(policias); break;
    case 125: baixa(hospitais); break;
    case 127: baixa(hoteis); break;
    case 128: baixa(restaurantes); break;
    case 129: baixa(shoppings); break;
    case 136: baixa(creches); break;
    case 137: prefeitura = 0; break;
    case 139: baixa(portos); break;
    case 140: baixa(buses); break;
    default: break;
    }
}

void subtrai_populacao(int habitantes) {
    int v = populacao - habitantes;
    if (v < 0) v = populacao < 0 ? populacao : 0;   // a count read from a file may be off
    populacao = int16_t(v);
}
