// The scroll window of a 40 by 40 city: class "Scroll" and its procedure.
#pragma once
#include <cstdint>
#include "platform/types.h"

intptr_t PROCJANFILHA(pf_window w, unsigned msg, uintptr_t word, intptr_t lng);
// The command "Scroll Bar".
void abre_scroll();
// Creates the scroll window into hScroll (the caller sets pos_scroll first).
void cria_scroll();
// Repaints the open scroll window at once.
void repinta_scroll();
// Closes it (a city of another size); its destruction clears hScroll and enables "Scroll Bar".
void fecha_scroll();
// The quarter (1 to 4) under client pixel (px, py) of the scroll window.
int quarto_no_ponto(int px, int py);
// Shows quarter q (1 to 4) of a 40x40 city as a click on its square does: the scroll window's
// picture (when it is open), then the whole map redrawn with the traffic stopped meanwhile.
void escolhe_quarto(int q);
