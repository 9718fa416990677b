// What the rules share: neighbours and the refusal.
#include "construction/rule_helpers.h"
#include "model/city_state.h"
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

