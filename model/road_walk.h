// The walk over the road network from the city entrance: perc, estrada, ordem, ult_ordem.
#pragma once
#include <cstdint>

// Visits road block (x, y), whose perc is 0, and everything reachable from it.
void perc_estrada(int16_t x, int16_t y);
// Recomputes the whole walk from the entrance (nothing is walked without one).
void refaz_percurso();
// True when block (x, y) belongs to the city and is a road.
bool estrada_em(int x, int y);
