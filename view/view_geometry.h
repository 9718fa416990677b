// Where the map shows what: the blocks in view (the whole city or one quarter of a 40x40
// one), a block's cell in the window and the area its tile is drawn in.
#pragma once
#include "platform/types.h"

// A 40x40 city is shown by quarters of this many blocks per side.
enum { LADO_QUARTO = 20 };
// A tile is drawn inside its cell, this many pixels from the cell's top and left edges (the
// grid line and the white pixel beside it).
enum { MARGEM_TILE = 2 };

// What the map shows: blocks per side and the grid block drawn at the top-left corner.
struct vista_mapa {
    int lado, coluna, linha;
};
// The view of pos_scroll's value: quarter 1 to 4, or the whole city for any other.
vista_mapa vista_do_quarto(int quarto);
// The current view (pos_scroll).
vista_mapa vista_atual();
// The quarter (1 to 4) that holds grid block (x, y) of a 40x40 city.
int quarto_do_bloco(int x, int y);
// The cell of grid block (x, y) in the current view, in client pixels (cxBloco by cyBloco);
// false when the block is not in view or not in the city.
bool celula_do_bloco(int x, int y, pf_rect* celula);
// The client pixel at the centre of grid block (x, y); false when it is not in view.
bool centro_do_bloco(int x, int y, int* px, int* py);
// The area a tile is drawn into in the cell at view column u, row v.
pf_rect area_do_tile(int u, int v);
