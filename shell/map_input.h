// The player's hand on the map besides the single click: the keyboard (cursor, its presses,
// the tools' letters) and the left button held down across blocks (drag to build).
#pragma once
#include <cstdint>

// A left press at client pixel (px, py): the construction click, and the start of a drag.
void mapa_botao_esquerdo(int px, int py);
// A right press: the block information.
void mapa_botao_direito(int px, int py);
// A mouse move (after the pointer shape): with the left button held, the selected tool is
// applied to each further block the pointer enters, in order, until the first refusal.
void mapa_movimento(uintptr_t botoes, int px, int py);
// A key pressed in the main window (the accelerators have already had their turn).
void mapa_tecla(int key, unsigned mods);
// The letter that selects a tool from the keyboard, 0 when the command is no tool's.
int letra_da_ferramenta(int command);
