// The main window before any city is shown: what the player can do, in the game's font.
#include "view/empty_window.h"
#include <algorithm>
#include <string>
#include <vector>
#include "model/city_state.h"
#include "platform/draw.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "view/game_text.h"

namespace {

constexpr pf_color kCorTexto = pf_rgb(64, 64, 64);
// A line takes 7 font rows and 5 more of space.
constexpr int kLinhasPorLinha = 12;

std::vector<std::string> linhas(bool pode_continuar) {
    // An even number of lines, so that the middle of the window stays between two of them.
    std::vector<const char*> ingles = {N_("To start a new city, choose its size in the Game menu."),
                                       N_("To play a saved city, choose Load city (Ctrl+L).")};
    if (pode_continuar) {
        ingles.push_back(N_("To go on with the city you played last,"));
        ingles.push_back(N_("choose Continue the last city in the Game menu."));
    }
    // In the player's language, with the plain letters the font has (their count is its width).
    std::vector<std::string> out;
    for (const char* l : ingles) out.push_back(pf_ascii_letters(pf_tr(l)));
    return out;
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
    if (largura_texto(std::string(mais_longa, ' '), escala) > area.width() - 2 * margem) escala = 1;
    const int altura = (int(texto.size()) * kLinhasPorLinha - 5) * escala;
    int y = area.top + (area.height() - altura) / 2;
    pf_dc dc = pf_get_dc(hmae);
    for (const std::string& l : texto) {
        desenha_texto(dc, area.left + (area.width() - largura_texto(l, escala)) / 2, y, l, kCorTexto, escala);
        y += kLinhasPorLinha * escala;
    }
    pf_release_dc(hmae, dc);
}
