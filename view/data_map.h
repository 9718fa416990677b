// The data maps: a tint over the tiles that shows what the city computes (which blocks the
// walk links with the entrance, power, taxes, years of life, floors), with a small legend
// strip. The map chosen is kept in mapa_dados; it follows every change of the city at once,
// since each redraw of a block tints it again.
#pragma once
#include <string>
#include <vector>
#include "platform/types.h"

enum {
    MAPA_NORMAL,    // the plain map
    MAPA_LIGADOS,   // linked to the entrance
    MAPA_ENERGIA,   // power
    MAPA_IMPOSTOS,  // each block's yearly tax
    MAPA_VIDA,      // years of life left
    MAPA_ANDARES,   // floors
    MAPAS,
};

// The map a View command shows (CMD_VIEW_PLAIN to CMD_VIEW_FLOORS), -1 for other commands.
int mapa_do_comando(int comando);
int comando_do_mapa(int mapa);
// Shows map m (MAPA_*): its View item checked, the others not, the whole map redrawn.
void escolhe_mapa(int m);
// The View command of a data map (CMD_VIEW_PLAIN to CMD_VIEW_FLOORS): its map shown.
void escolhe_mapa_do_comando(int comando);
// The cycling key: the next map after the one shown, the plain map after the last.
void proximo_mapa();
// Back to the plain map without a redraw (a new or loaded city redraws the whole map itself).
void mapa_volta_ao_normal();

// The tint of block (x, y) on the current map and how strong it is (quarters, 1 to 3); false for a
// block the map leaves as it is, and always on the plain map.
bool tinta_do_bloco(int x, int y, pf_color* cor, int* peso);
// The tint of block (x, y) for the copies into dc that follow: its tile is drawn tinted in
// the same pass (none on the plain map).
void tinta_da_copia(pf_dc dc, int x, int y);

// One entry of the legend: a colour (with its strength) and what it means.
struct item_legenda {
    pf_color cor;
    int peso;
    std::string texto;
};
// The legend of map m: its title, then its entries.
std::string titulo_legenda(int m);
std::vector<item_legenda> legenda(int m);
// Where the legend strip of the current map stands in the main window's client area (empty
// on the plain map): at its bottom-left corner.
pf_rect retangulo_legenda();
// Draws the strip again where `redesenhado` (client pixels) touches it.
void desenha_legenda(const pf_rect& redesenhado);
