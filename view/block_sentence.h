// What a block of the map holds, said in one short sentence for a screen reader and for the
// batch line "describe": what stands there, its figures, its power and its link to the entrance.
#pragma once
#include <string>

// The sentence of grid block (x, y) of the city; empty outside the city.
std::string frase_do_bloco(int x, int y);
