// The traffic and ship animation run by timer 1 of the main window.
#pragma once

// One tick of timer 1.
void animacao_tick();
// Stops timer 1.
void para_trafego();
// perc_ordem = 0, perc_ant = -1, and timer 1 at 750 ms when the walk list is not empty.
void reinicia_trafego();
// The ship at the east end of the sea row of the city's size (a new city, a load).
void posiciona_navio();
