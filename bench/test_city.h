// Test cities for the benchmark and the screenshot tool: a started game on the headless
// backend with the real artwork, and cities laid straight into the city state.
#pragma once
#include <string>
#include "model/city_state.h"
#include "model/road_walk.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/headless/headless.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "view/animation.h"
#include "shell/main_window.h"
#include "view/map_view.h"

// Starts the game headless with a client area of w by h; false when the window failed.
inline bool inicia_jogo(int w, int h) {
    hl_config cfg;
    cfg.screen_w = w;
    cfg.screen_h = h;
    cfg.client_w = w;
    cfg.client_h = h;
    hl_install(cfg);
    city_state_reset();
    pf_set_picture_dir(std::string(TC_DATA_DIR) + "/pictures");
    hl_set_idle_hook([] { return hl_take_ok(true); });
    if (!cria_janela_principal(1)) return false;
    pf_pump_pending();
    return true;
}

// A city of `tam` blocks: clear terrain, a band of sea at the south when `costeira`, a winding
// road from the west edge with the entrance, and a few buildings of every kind along it.
inline void cidade_de_exemplo(int tam, bool costeira, int quarto) {
    TAMX = uint8_t(tam);
    pos_scroll = int16_t(quarto);
    for (int x = 0; x < GRADE; ++x)
        for (int y = 0; y < GRADE; ++y) {
            matriz[x][y] = 100;
            andares[x][y] = 0;
        }
    int mar_de = costeira ? linha_do_navio(tam) : tam;
    for (int x = 0; x < tam; ++x)
        for (int y = mar_de; y < tam; ++y) matriz[x][y] = 138;
    // The road: along row 1 to the east, down the east side, back along the middle row.
    int meio = tam / 2, leste = tam > 2 ? tam - 2 : 0;
    estx = 0;
    esty = 1;
    for (int x = 0; x <= leste; ++x) matriz[x][1] = uint8_t(x % 3 == 0 ? 109 : x % 3 == 1 ? 104 : 101);
    for (int y = 2; y <= meio; ++y) matriz[leste][y] = uint8_t(y % 2 ? 108 : 102);
    matriz[leste][1] = 110;
    matriz[leste][meio] = 103;
    for (int x = 1; x < leste; ++x) matriz[x][meio] = 106;
    // Buildings on both sides of the road, one of every kind in turn.
    static const uint8_t casas[] = {111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122,
                                    123, 124, 125, 127, 128, 136, 137, 139, 140, 135, 126};
    int k = 0;
    for (int x = 1; x < leste; ++x)
        for (int y : {0, 2, meio - 1, meio + 1}) {
            if (y <= 0 && x % 2) continue;
            if (y < 0 || y >= mar_de || matriz[x][y] != 100) continue;
            uint8_t c = casas[k++ % (sizeof casas)];
            matriz[x][y] = c;
            if (c == 113) andares[x][y] = uint8_t(3 + (x * 5) % 10);
        }
    if (leste >= 5 && meio + 1 < mar_de) {
        matriz[2][meio + 1] = 129;
        matriz[3][meio + 1] = 130;
        matriz[4][meio + 1] = 131;
    }
    // Lakes and trees in the far corner.
    for (int x = 0; x < tam / 4; ++x)
        for (int y = mar_de - 1 - tam / 5; y < mar_de - 1 && y > meio + 1; ++y)
            matriz[x][y] = uint8_t((x + y) % 3 ? 135 : 126);
    tem_mar = costeira ? 1 : 0;
    posiciona_navio();
    marcax = int16_t(leste - 1);
    marcay = int16_t(meio + 1);
    ajusta_blocos();
    refaz_percurso();
    redesenha_mapa();
    reinicia_trafego();
}
