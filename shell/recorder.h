// --record FILE: everything the player does in the real window written as it happens, as a
// batch script that `terracidadela --batch FILE` plays back to the same city.
#pragma once
#include <cstdio>
#include <string>

// Starts writing the session to `out` (open for writing; the caller closes it after the game
// ended): the game's seed is drawn now and kept for the whole run, so the replay draws the
// same cities. Null stops. False when the first line cannot be written.
bool grava_sessao(FILE* out);

// The batch line of a key, as `key` takes it ("ctrl+s", "up", "f1", "n"); empty for a key the
// batch language has no name for.
std::string nome_da_tecla(int key, unsigned mods);
