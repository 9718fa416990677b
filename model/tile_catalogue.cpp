// The catalogue of tile codes as data.
#include "model/tile_catalogue.h"

namespace {
constexpr unsigned R = TILE_ROAD, P = TILE_POWERED, V = TILE_PAVED, H = TILE_HORIZONTAL, N = TILE_VERTICAL;
constexpr unsigned RES = TILE_RESIDENTIAL, COM = TILE_COMMERCE, PUB = TILE_PUBLIC_LINKED, B = TILE_BUILT;
constexpr unsigned NAT = TILE_NATURAL, ND = TILE_UNDEMOLISHABLE;

const tile_info catalogue[] = {
    {100, "Clear terrain", 200, ND},
    {101, "Non paved road", 201, R | H | B},
    {102, "Non paved road", 202, R | N | B},
    {103, "Paving stone road", 203, R | V | B},
    {104, "Asphalt road", 204, R | V | H | B},
    {105, "Asphalt road", 205, R | V | N | B},
    {106, "Powered non paved road", 209, R | P | H | B},
    {107, "Powered non paved road", 210, R | P | N | B},
    {108, "Powered asphalt road", 213, R | P | V | N | B},
    {109, "Powered asphalt road", 212, R | P | V | H | B},
    {110, "Powered paving stone road", 211, R | P | V | B},
    {111, "Residential Lot", 206, RES},
    {112, "Residential area: HOUSE", 207, RES | B},
    {113, "Residential area: BUILDING", 0, RES | B},
    {114, "WATER PUMP", 208, B},
    {115, "Commercial area: BANK", 217, COM | B},
    {116, "PUBLIC SCHOOL", 218, PUB | B},
    {117, "Commercial area: SUPERMARKET", 219, COM | B},
    {118, "Commercial Lot", 220, 0},
    {119, "Commercial area: SHOP", 221, COM | B},
    {120, "Commercial area: OFFICE BUILDING", 222, COM | B},
    {121, "Commercial area: GAS STATION", 223, COM | B},
    {122, "Commercial area: SMALL MARKET", 224, COM | B},
    {123, "PUBLIC PARK", 225, PUB | B},
    {124, "POLICE DEPARTMENT", 226, PUB | B},
    {125, "PUBLIC HOSPITAL", 227, PUB | B},
    {126, "Lake", 228, NAT | ND},
    {127, "Commercial area: HOTEL", 229, COM | B},
    {128, "Commercial area: RESTAURANT", 230, COM | B},
    {129, "Commercial area: SHOPPING CENTER", 235, COM | B},
    {130, "Commercial area: SHOPPING CENTER", 236, B},
    {131, "Commercial area: SHOPPING CENTER", 237, B},
    {132, nullptr, 214, B},
    {133, nullptr, 239, B},
    {134, nullptr, 238, B},
    {135, "Trees", 240, NAT},
    {136, "NURSERY", 241, PUB | B},
    {137, "CITY HALL", 242, PUB | B},
    {138, "Sea", 243, NAT | ND},
    {139, "PORT UNIT", 245, PUB | B},
    {140, "BUS DEPOT", 246, PUB | B},
};
static_assert(sizeof catalogue / sizeof catalogue[0] == TILE_LAST - TILE_FIRST + 1, "one entry per code");
}  // namespace

const tile_info* tile_of(int code) {
    if (code < TILE_FIRST || code > TILE_LAST) return nullptr;
    return &catalogue[code - TILE_FIRST];
}

int powered_code_of(int code) {
    switch (code) {
    case 101: return 106;
    case 102: return 107;
    case 103: return 110;
    case 104: return 109;
    case 105: return 108;
    default: return code;
    }
}
