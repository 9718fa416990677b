// The main window before any city is shown: what the player can do, in the game's font.
#include "view/empty_window.h"
#include <algorithm>
#include <string>
#include <vector>
#include "model/city_state.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "resources/font.h"

namespace {

constexpr pf_color kCorTexto = pf_rgb(64, 64, 64);
// A line takes 7 font rows and 5 more of space; a character 6 columns.
constexpr int kLinhasPorLinha = 12, kColunasPorLetra = 6;

std::vector<std::string> linhas(bool pode_continuar) {
    // An even number of lines, so that the middle of the window stays between two of them.
    if (!pode_continuar)
        return {"To start a new city, choose its size in the Game menu.",
                "To play a saved city, choose Load city (Ctrl+L)."};
    return {"To start a new city, choose its size in the Game menu.",
            "To play a saved city, choose Load city (Ctrl+L).",
            "To go on with the city you played last,",
            "choose Continue the last city in the Game menu."};
}

void desenha_texto(pf_dc dc, int x, int y, const std::string& texto, int escala) {
    for (char ch : texto) {
        const unsigned char* g = glifo_da_fonte(ch);
        for (int linha = 0; linha < 7; ++linha)
            for (int coluna = 0; coluna < 5; ++coluna)
                if (g[linha] & (0x10 >> coluna)) {
                    const int l = x + coluna * escala, t = y + linha * escala;
                    pf_fill_rect(dc, pf_rect{l, t, l + escala, t + escala}, kCorTexto);
                }
        x += kColunasPorLetra * escala;
    }
}

int largura(const std::string& texto, int escala) {
    return texto.empty() ? 0 : (int(texto.size()) * kColunasPorLetra - 1) * escala;
}

}  // namespace

void desenha_convite(bool pode_continuar) {
    if (!hmae) return;
    const pf_rect area = pf_client_rect(hmae);
    const std::vector<std::string> texto = linhas(pode_continuar);
    size_t mais_longa = 0;
    for (const std::string& l : texto) mais_longa = std::max(mais_longa, l.size());
    // Twice the font's size where it fits, else its own size (a small window may cut it).
    int escala = 2;
    const int margem = 16;
    if ((int(mais_longa) * kColunasPorLetra - 1) * escala > area.width() - 2 * margem) escala = 1;
    const int altura = (int(texto.size()) * kLinhasPorLinha - 5) * escala;
    int y = area.top + (area.height() - altura) / 2;
    pf_dc dc = pf_get_dc(hmae);
    for (const std::string& l : texto) {
        desenha_texto(dc, area.left + (area.width() - largura(l, escala)) / 2, y, l, escala);
        y += kLinhasPorLinha * escala;
    }
    pf_release_dc(hmae, dc);
}
