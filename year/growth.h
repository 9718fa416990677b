// Urban growth: the yearly re-rating of houses and shops, and the growth of the lots.
#pragma once

// The re-rating scan, run by fecha_ano before the accounts: every house, residential building
// and commercial building is judged against its road access; it keeps or changes its rate, or
// falls back to its lot.
void reavalia_construcoes();
// The growth scan, run by fecha_ano after the accounts and the ageing: lots next to a road
// reached from the entrance may get a house, a residential building or a kind of commerce.
void cresce_lotes();

// The best road beside block (x, y) (`achou`): 0 when the block touches no road reached from
// the entrance; otherwise, of the roads among its four neighbours, powered asphalt over powered
// paving stones over powered non-paved over asphalt over paving stones over non-paved, each kind
// named by its code (the west-east one, TILE_POWERED_ASPHALT_WE, where the kind has a
// direction). For commerce only the powered paved roads count: TILE_POWERED_ASPHALT_WE,
// TILE_POWERED_PAVING_STONE or 0.
int melhor_estrada(int x, int y, bool comercio);

// The most inhabitants the city can hold: a house or building that would take the population
// past it does not grow.
inline constexpr int POPULACAO_MAXIMA = 32767;
