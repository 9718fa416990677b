// Drawing the map (the map itself is drawn by later work; nothing is drawn yet).
#include "shell/map_view.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "platform/draw.h"

pf_picture retbmp(int code) {
    const tile_info* t = tile_of(code);
    if (!t || !t->picture) return 0;
    return pf_load_picture(t->picture);
}

void Desenha() {}
void redesenha_mapa() {}
void redesenha_bloco(int, int) {}
pf_rect retangulo_bloco(int, int) { return pf_rect{}; }
bool bloco_no_ponto(int, int, int*, int*) { return false; }
