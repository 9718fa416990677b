// Test cities for the map, animation, scroll and pointer tests: a started game whose pictures
// are small solid-colour PNGs written for the test, and a city built straight in the city state.
#pragma once
#include <filesystem>
#include <string>
#include "model/city_state.h"
#include "model/road_walk.h"
#include "platform/draw.h"
#include "view/map_view.h"
#include "game_fixture.h"

// The colour of picture n as the test draws it (distinct from white, black, red and each other).
inline pf_color cor_figura(int n) { return pf_rgb(0xC0, 0x10 + (n - 200), 0x40 + (n - 200)); }
// Cars are ANDed over the road: the west-east car keeps red and green, the north-south one
// green and blue.
inline constexpr pf_color COR_CARRO_H = 0xFFFF00, COR_CARRO_V = 0x00FFFF;
// The entrance arrows (east 232, south 231), with their last column white.
inline constexpr pf_color COR_SETA_LESTE = 0xFF00FF, COR_SETA_SUL = 0xF0F0F0;
// Picture 201 (non paved road, west-east) is split in quarters to show the stretch.
inline constexpr pf_color Q_NO = 0x102030, Q_NE = 0x405060, Q_SO = 0x708090, Q_SE = 0xA0B0C0;

inline pf_image imagem_solida(int w, int h, pf_color c) {
    pf_image img;
    img.w = w;
    img.h = h;
    img.px.assign(size_t(w) * size_t(h), c);
    return img;
}

struct map_fixture : game_fixture {
    std::string pictures;

    void before_start() override {
        pictures = dir.path() + "/pictures";
        std::filesystem::create_directory(pictures);
        for (int n = 200; n <= 250; ++n) escreve(n, imagem_solida(36, 27, cor_figura(n)));
        pf_image q = imagem_solida(36, 27, 0);
        for (int y = 0; y < 27; ++y)
            for (int x = 0; x < 36; ++x) q.px[size_t(y * 36 + x)] = y < 13 ? (x < 18 ? Q_NO : Q_NE) : (x < 18 ? Q_SO : Q_SE);
        escreve(201, q);
        for (int n : {231, 232}) {
            pf_image a = imagem_solida(11, 11, n == 232 ? COR_SETA_LESTE : COR_SETA_SUL);
            for (int y = 0; y < 11; ++y) a.px[size_t(y * 11 + 10)] = PF_WHITE;
            escreve(n, a);
        }
        escreve(233, imagem_solida(32, 32, COR_CARRO_H));
        escreve(234, imagem_solida(32, 32, COR_CARRO_V));
        for (int n = 247; n <= 250; ++n) escreve(n, imagem_solida(67, 67, cor_figura(n)));
        pf_set_picture_dir(pictures);
    }

    void escreve(int n, const pf_image& img) {
        ASSERT_TRUE(pf_write_png(pictures + "/" + std::to_string(n) + ".png", img));
    }

    // A city of `tam` blocks of clear terrain shown in a client area of w by h pixels; the
    // caller lays its blocks and then calls mostra().
    void cidade(int tam, int w, int h, int quarto = -1) {
        TAMX = uint8_t(tam);
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) {
                matriz[x][y] = 100;
                andares[x][y] = 0;
            }
        estx = esty = -1;
        marcax = marcay = -1;
        pos_scroll = int16_t(quarto);
        hl_resize_client(hmae, w, h);
        pump();
    }
    void mostra() {
        refaz_percurso();
        redesenha_mapa();
        pump();
    }

    // Left and top pixel of grid block (x, y) in the current view.
    static int esq(int x) { return (x - vista_atual().coluna) * cxBloco; }
    static int topo(int y) { return (y - vista_atual().linha) * cyBloco; }
    // A pixel well inside the tile of block (x, y).
    static uint32_t meio(int x, int y) { return pixel(esq(x) + cxBloco / 2, topo(y) + cyBloco / 2); }
};
