// Writes PNG pictures of test cities drawn by the game on the headless backend: 5 by 5,
// 20 by 20 and the bottom-right quarter of a 40 by 40 city, each before and after two ticks of
// the traffic, so that the cars and the ship are seen moving.
//   tc_map_shots OUTPUT_DIR
#include <cstdio>
#include <string>
#include "test_city.h"

namespace {

bool foto(const std::string& arquivo) {
    const pf_image* fb = pf_framebuffer(hmae);
    if (!fb || !pf_write_png(arquivo, *fb)) {
        std::fprintf(stderr, "cannot write %s\n", arquivo.c_str());
        return false;
    }
    std::printf("%s\n", arquivo.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string saida = argc > 1 ? argv[1] : ".";
    const struct { int tam, quarto; const char* nome; } cidades[] = {
        {5, -1, "map_5x5"}, {20, -1, "map_20x20"}, {40, 4, "map_40x40_quarter4"}};
    for (auto& c : cidades) {
        if (!inicia_jogo(1000, 700)) return 1;
        cidade_de_exemplo(c.tam, true, c.quarto);
        hl_advance(750 * 3);
        if (!foto(saida + "/" + c.nome + "_a.png")) return 1;
        hl_advance(750 * 2);
        if (!foto(saida + "/" + c.nome + "_b.png")) return 1;
    }
    return 0;
}
