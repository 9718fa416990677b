// What the rules share: neighbours and the refusal.
#pragma once
#include <cstdint>

// True when one of the four neighbours inside the city (west, east, south, north) holds a
// code for which `qualifica` is true.
bool vizinho_com(int x, int y, bool (*qualifica)(int code));
// The refusal: the sound, then the "TerraCidadela" box owned by the main window. Returns false.
bool recusa(const char* text, const char* sound = "boing.wav");
