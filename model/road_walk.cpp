// The road walk (written with the map work).
#include "model/road_walk.h"
#include "model/city_state.h"

void perc_estrada(int16_t, int16_t) {}
void refaz_percurso() { ult_ordem = 0; }
