// What the rules share: neighbours, the refusal, and counters that never wrap.
#pragma once
#include <cstdint>

// True when one of the four neighbours inside the city (west, east, south, north) holds a
// code for which `qualifica` is true.
bool vizinho_com(int x, int y, bool (*qualifica)(int code));
// The refusal: the sound, then the "TerraCidadela" box owned by the main window. Returns false.
bool recusa(const char* text, const char* sound = "boing.wav");
// Lowers the counter of the building with this code (shopping centers by their west piece
// only); a counter already at 0 stays at 0.
void baixa_contador(int code);
// Lowers the population by the inhabitants of a demolished block, never below 0.
void subtrai_populacao(int habitantes);
