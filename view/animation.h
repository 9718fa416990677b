// The traffic and ship animation run by timer 1 of the main window.
#pragma once
#include "platform/types.h"

// The main window's timer that drives the animation, and its period in milliseconds.
enum { TIMER_TRAFEGO = 1, PERIODO_TRAFEGO = 750 };

// One tick of timer 1.
void animacao_tick();
// Stops timer 1.
void para_trafego();
// Starts timer 1 at 750 ms, roads or not (the phase is kept).
void liga_trafego();
// perc_ordem = 0, perc_ant = -1, and timer 1 at 750 ms when the walk list is not empty.
void reinicia_trafego();
// The ship at the east end of the sea row of the city's size (a new city, a load).
void posiciona_navio();

// The car picture for walk block (x, y): by the road's direction, paving stones by their
// neighbours; any other code keeps the previous car.
pf_picture carro_do_bloco(int x, int y, pf_picture anterior);
// The sea row of the ship for a city size.
int linha_do_navio(int tamanho);
