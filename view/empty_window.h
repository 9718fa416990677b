// The main window before any city is shown: what the player can do, in the game's font.
#pragma once

// Draws, centred in the main window's client area, how to start: a city size from the Game
// menu, a city file (Ctrl+L), and the last city when there is one to continue. Called by the
// main window's paint while no city is shown (blocox is -2), over the erased background.
void desenha_convite(bool pode_continuar);
