// Ageing of roads and buildings, and the mayor's popularity.
#pragma once

// The useful-life step, run by fecha_ano after the accounts: paved roads, houses, residential
// buildings and every commerce block lose a year; at the end of its life a paved road becomes a
// non-paved one (power lines stay) and a building falls back to its lot.
void envelhece();
// True for the tiles that age: paved roads, houses, residential buildings and all commerce
// (every code except land, lots, lakes, trees, sea, non-paved roads and public buildings).
bool envelhece_tile(int code);

// Popularity, computed when the budget dialog closes, from the cash and population against the
// start of the mandate, the difficulty, the services lacking and the trees cut down.
void calcula_popularidade();
