// Drawing the map: tile pictures, grid lines, entrance arrow and red mark; redraw requests.
#pragma once
#include "platform/types.h"
#include "view/view_geometry.h"

// A newly loaded picture for a tile code (the caller releases it); 0 for codes without one.
pf_picture retbmp(int code);
// Called by the main window's paint while blocox is not -2: draws what blocox asks for.
void Desenha();
// Something other than the map's own drawing (a car, the ship, the keyboard cursor, a paint's
// erase) changed the pixels of r: if r crosses the entrance arrow or the red mark, they are
// drawn again over it at the end of the next drawing of the map.
void mapa_tocado(const pf_rect& r);
// The entrance arrow and the red mark drawn now over whatever is under them.
void desenha_entrada_e_marca();
// Redraw requests: the whole map now; one grid block now.
void redesenha_mapa();
void redesenha_bloco(int x, int y);
// The one-block redraw rectangle of grid block (x, y) at its place in the current view.
pf_rect retangulo_bloco(int x, int y);
// The grid block under client pixel (px, py); false when it lies outside the city.
bool bloco_no_ponto(int px, int py, int* x, int* y);

// The tile code whose picture a block shows (a residential building by its floors).
int codigo_da_figura(int x, int y);
// cxBloco and cyBloco from the main window's client area and the current view.
void ajusta_blocos();
// The same for a client area of that size (the main window's new size).
void ajusta_blocos_para(int largura, int altura);
