// The kinds of commerce: their counters and their yearly tax draws.
#include "year/commerce.h"
#include "model/city_state.h"
#include "model/random.h"
#include "model/tile_catalogue.h"

// Finds the counter and the tax of a commerce kind. The TILE_COMMERCE test comes first because
// tile_counter is also used for public services such as schools.
uint8_t* contador_comercio(int code) { return tile_has(code, TILE_COMMERCE) ? tile_counter(code) : nullptr; }

float taxa_comercio(int code, int achou) {
    // melhor_estrada names asphalt of either direction by its west-east code, so one comparison is
    // enough; any other `achou` gets the paving-stone rates.
    const bool asfalto = achou == TILE_POWERED_ASPHALT_WE;
    switch (code) {
    // Only the chosen arm draws: 10 to 15 on asphalt, 5 to 10 otherwise.
    case TILE_SMALL_MARKET: return float(asfalto ? 10 + sorteio(6) : 5 + sorteio(6));
    case TILE_SHOP: return float(asfalto ? 15 + sorteio(11) : 10 + sorteio(11));
    case TILE_RESTAURANT: return float(asfalto ? 15 + sorteio(11) : 10 + sorteio(11));
    case TILE_GAS_STATION: return float(asfalto ? 27 + sorteio(11) : 17 + sorteio(11));
    case TILE_SUPERMARKET: return float(asfalto ? 40 + sorteio(11) : 25 + sorteio(11));
    // No draw here, so the random sequence does not advance.
    case TILE_OFFICE_BUILDING: return asfalto ? 0.85f : 0.75f;   // per member of staff
    case TILE_HOTEL: return float(asfalto ? 25 + sorteio(11) : 15 + sorteio(11));
    case TILE_BANK: return float(asfalto ? 70 + sorteio(11) : 45 + sorteio(11));
    case TILE_SHOPPING_WEST: return float(asfalto ? 90 + sorteio(21) : 60 + sorteio(21));
    default: return 0.0f;
    }
}
