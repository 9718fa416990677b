// Urban growth: the yearly re-rating of houses and shops, and the growth of the lots.
#pragma once

// The re-rating scan, run by the budget before the accounts: every house, residential building
// and commercial building is judged against its road access; it keeps or changes its rate, or
// falls back to its lot.
void reavalia_construcoes();
// The growth scan, run by the budget after the accounts and the ageing: lots next to a road
// reached from the entrance may get a house, a residential building or a kind of commerce.
void cresce_lotes();

// The best road beside block (x, y) (`achou`): 0 when the block touches no road reached from
// the entrance; otherwise, of the roads among its four neighbours, 109 (powered asphalt, 108 or
// 109) over 110 (powered paving stones) over 106 (powered non-paved, 106 or 107) over 104
// (asphalt, 104 or 105) over 103 (paving stones) over 101 (non-paved, 101 or 102). For commerce
// only the powered paved roads count: 109, 110 or 0.
int melhor_estrada(int x, int y, bool comercio);

// The most inhabitants the city can hold: a house or building that would take the population
// past it does not grow.
inline constexpr int POPULACAO_MAXIMA = 32767;
