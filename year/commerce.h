// The kinds of commerce: their counters and their yearly tax draws.
#pragma once
#include <cstdint>

// The counter of the commerce kind whose tile is `code` (a shopping center by its west piece);
// nullptr for any other code.
uint8_t* contador_comercio(int code);

// The tax of a commerce block next to a powered paving-stone road (`achou`
// TILE_POWERED_PAVING_STONE) or a powered asphalt road (TILE_POWERED_ASPHALT_WE), drawing
// afresh where the table holds a + r(N). Office buildings get their rate per member of staff,
// 0.75 or 0.85, without a draw.
float taxa_comercio(int code, int achou);

