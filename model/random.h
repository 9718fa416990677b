// The game's own random generator, the same on every machine for the same seed.
#pragma once
#include <cstdint>

void aleatorio_semente(uint32_t seed);
// 0 to 32767.
int aleatorio();
// 0 to n-1: (aleatorio() x n) div 32768 in 32-bit integers.
int sorteio(int n);
// The seed every seeding uses: the clock in seconds, unless a fixed one was set.
uint32_t semente_do_relogio();
void fixa_semente(bool fixed, uint32_t seed);
