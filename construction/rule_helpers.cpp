// What the rules share: neighbours, the refusal, and counters that never wrap.
#include "construction/rule_helpers.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "view/messages.h"

bool vizinho_com(int x, int y, bool (*qualifica)(int code)) {
    static const int dx[4] = {-1, 1, 0, 0};   // west, east, south, north
    static const int dy[4] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        int nx = x + dx[i], ny = y + dy[i];
        if (na_cidade(nx, ny) && qualifica(matriz[nx][ny])) return true;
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
    // The city hall's counter is a flag: demolished, the city has none.
    if (code == TILE_CITY_HALL) {
        prefeitura = 0;
        return;
    }
    if (uint8_t* contador = tile_counter(code)) baixa(*contador);
}

void subtrai_populacao(int habitantes) {
    int v = populacao - habitantes;
    if (v < 0) v = populacao < 0 ? populacao : 0;   // a count read from a file may be off
    populacao = int16_t(v);
}
