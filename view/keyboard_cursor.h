// The keyboard cursor on the map: hidden until the player's first arrow key, then one block
// outlined in a colour that no tile uses, drawn over the block and wiped by redrawing it.
#pragma once
#include "platform/types.h"

// The outline's colour: a vivid violet, which no picture of the map uses.
inline constexpr pf_color COR_CURSOR = pf_rgb(128, 0, 255);
// The outline's width in pixels.
enum { LARGURA_CURSOR = 2 };

bool cursor_visivel();
// True once the cursor has been shown in this city (Escape keeps it so): the tools' letters
// work from then on.
bool cursor_em_uso();
// The grid block under the cursor (kept while it is hidden).
void cursor_bloco(int* x, int* y);
// Shows the cursor: on the block where it was hidden when that block is in view, else (and
// the first time in a city) on the top-left block of the view.
void cursor_mostra();
// Moves the shown cursor by (dx, dy) blocks, clamped to the city; in a 40x40 city a block
// of another quarter brings that quarter into view, as its square in the scroll window would.
void cursor_move(int dx, int dy);
// Hides the cursor and redraws the block it outlined.
void cursor_esconde();
// Hides it without drawing (a new or loaded city redraws the whole map anyway); the next
// city's keyboard play starts again with an arrow key.
void cursor_esquece();
// Draws the outline again when the cursor is shown and its block in view; called after
// every paint of the main window and every tick of the animation.
void cursor_desenha();
// The client pixel at the centre of the cursor's block, bringing its quarter into view
// first when the scroll window showed another one; false when the cursor is hidden or the
// blocks have no size.
bool cursor_ponto(int* px, int* py);
