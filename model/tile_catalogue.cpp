// The catalogue of tile codes as data.
#include "model/tile_catalogue.h"
#include "model/city_state.h"

namespace {
// These short names let a row of the table below state its classes as one union. A row holds the
// whole answer to what a code is, so a class left out of it silently turns off the rules that ask
// for that class.
constexpr unsigned R = TILE_ROAD, P = TILE_POWERED, V = TILE_PAVED, H = TILE_HORIZONTAL, N = TILE_VERTICAL;
constexpr unsigned RES = TILE_RESIDENTIAL, COM = TILE_COMMERCE, PUB = TILE_PUBLIC_LINKED, B = TILE_BUILT;
constexpr unsigned NAT = TILE_NATURAL, ND = TILE_UNDEMOLISHABLE, AGE = TILE_AGES, TAX = TILE_PAYS_TAXES;
// HOME and AREA mark what stands on a block, not what it is meant for: a residential lot has RES
// without HOME, and a commercial lot has no class at all.
constexpr unsigned HOME = TILE_RESIDENTIAL_AREA, AREA = TILE_COMMERCIAL_AREA, PUBLIC = TILE_PUBLIC;
// Direction is left out because paving stones have none; the asphalt rows add H or N themselves.
// AGE is here and not in the non-paved rows, which matches road_life giving those 0 years.
constexpr unsigned PAVED_ROAD = R | V | B | AGE, STONES = TILE_PAVING_STONES, ASPHALT = TILE_ASPHALT;
// The middle and east pieces of a shopping center spell out AREA | B | AGE instead, without COM
// and TAX, so a center of three blocks is one commerce and is taxed once.
constexpr unsigned SHOPS = COM | AREA | B | AGE | TAX;   // commerce counted and taxed by this block
// The water pump's row leaves out PUB, so it is a public building that rules asking for
// TILE_PUBLIC_LINKED pass over.
constexpr unsigned SERVICE = PUB | PUBLIC | B;

}  // namespace

// Rules ask it on every block they look at, so it is read inline (tile_of).
constexpr tile_info tile_table[TILE_COUNT] = {
    {TILE_CLEAR_TERRAIN, TILE_LABEL("Clear terrain"), 200, ND, nullptr},
    {TILE_NON_PAVED_WE, TILE_LABEL("Non paved road"), 201, R | H | B, nullptr},
    {TILE_NON_PAVED_NS, TILE_LABEL("Non paved road"), 202, R | N | B, nullptr},
    {TILE_PAVING_STONE, TILE_LABEL("Paving stone road"), 203, PAVED_ROAD | STONES, nullptr},
    {TILE_ASPHALT_WE, TILE_LABEL("Asphalt road"), 204, PAVED_ROAD | ASPHALT | H, nullptr},
    {TILE_ASPHALT_NS, TILE_LABEL("Asphalt road"), 205, PAVED_ROAD | ASPHALT | N, nullptr},
    {TILE_POWERED_NON_PAVED_WE, TILE_LABEL("Powered non paved road"), 209, R | P | H | B, nullptr},
    {TILE_POWERED_NON_PAVED_NS, TILE_LABEL("Powered non paved road"), 210, R | P | N | B, nullptr},
    {TILE_POWERED_ASPHALT_NS, TILE_LABEL("Powered asphalt road"), 213, PAVED_ROAD | ASPHALT | P | N, nullptr},
    {TILE_POWERED_ASPHALT_WE, TILE_LABEL("Powered asphalt road"), 212, PAVED_ROAD | ASPHALT | P | H, nullptr},
    {TILE_POWERED_PAVING_STONE, TILE_LABEL("Powered paving stone road"), 211, PAVED_ROAD | STONES | P, nullptr},
    {TILE_RESIDENTIAL_LOT, TILE_LABEL("Residential Lot"), 206, RES, nullptr},
    {TILE_HOUSE, TILE_LABEL("Residential area: HOUSE"), 207, RES | HOME | B | AGE | TAX, nullptr},
    {TILE_RESIDENTIAL_BUILDING, TILE_LABEL("Residential area: BUILDING"), 0, RES | HOME | B | AGE | TAX, nullptr},
    {TILE_WATER_PUMP, TILE_LABEL("WATER PUMP"), 208, PUBLIC | B, &bombas},
    {TILE_BANK, TILE_LABEL("Commercial area: BANK"), 217, SHOPS, &bancos},
    {TILE_PUBLIC_SCHOOL, TILE_LABEL("PUBLIC SCHOOL"), 218, SERVICE, &escolas},
    {TILE_SUPERMARKET, TILE_LABEL("Commercial area: SUPERMARKET"), 219, SHOPS, &supers},
    {TILE_COMMERCIAL_LOT, TILE_LABEL("Commercial Lot"), 220, 0, nullptr},
    {TILE_SHOP, TILE_LABEL("Commercial area: SHOP"), 221, SHOPS, &lojas},
    {TILE_OFFICE_BUILDING, TILE_LABEL("Commercial area: OFFICE BUILDING"), 222, SHOPS, &salas},
    {TILE_GAS_STATION, TILE_LABEL("Commercial area: GAS STATION"), 223, SHOPS, &postos},
    {TILE_SMALL_MARKET, TILE_LABEL("Commercial area: SMALL MARKET"), 224, SHOPS, &armazens},
    {TILE_PUBLIC_PARK, TILE_LABEL("PUBLIC PARK"), 225, SERVICE, &pracas},
    {TILE_POLICE_DEPARTMENT, TILE_LABEL("POLICE DEPARTMENT"), 226, SERVICE, &policias},
    {TILE_PUBLIC_HOSPITAL, TILE_LABEL("PUBLIC HOSPITAL"), 227, SERVICE, &hospitais},
    {TILE_LAKE, TILE_LABEL("Lake"), 228, NAT | ND, nullptr},
    {TILE_HOTEL, TILE_LABEL("Commercial area: HOTEL"), 229, SHOPS, &hoteis},
    {TILE_RESTAURANT, TILE_LABEL("Commercial area: RESTAURANT"), 230, SHOPS, &restaurantes},
    {TILE_SHOPPING_WEST, TILE_LABEL("Commercial area: SHOPPING CENTER"), 235, SHOPS, &shoppings},
    {TILE_SHOPPING_MIDDLE, TILE_LABEL("Commercial area: SHOPPING CENTER"), 236, AREA | B | AGE, nullptr},
    {TILE_SHOPPING_EAST, TILE_LABEL("Commercial area: SHOPPING CENTER"), 237, AREA | B | AGE, nullptr},
    {TILE_BUILDING_MIDDLE_PICTURE, nullptr, 214, B | AGE, nullptr},
    {TILE_BUILDING_TALL_PICTURE, nullptr, 239, B | AGE, nullptr},
    {TILE_BUILDING_LOW_PICTURE, nullptr, 238, B | AGE, nullptr},
    {TILE_TREES, TILE_LABEL("Trees"), 240, NAT, nullptr},
    {TILE_NURSERY, TILE_LABEL("NURSERY"), 241, SERVICE, &creches},
    {TILE_CITY_HALL, TILE_LABEL("CITY HALL"), 242, SERVICE, &prefeitura},
    {TILE_SEA, TILE_LABEL("Sea"), 243, NAT | ND, nullptr},
    {TILE_PORT_UNIT, TILE_LABEL("PORT UNIT"), 245, SERVICE, &portos},
    {TILE_BUS_DEPOT, TILE_LABEL("BUS DEPOT"), 246, SERVICE, &buses},
};

namespace {

// tile_of finds a row by subtracting TILE_FIRST, without searching, so each row's place must match
// its code. A forgotten row fails too: the array's last entry would be left zeroed, with code 0
// instead of 140.
constexpr bool in_order() {
    for (int i = 0; i <= TILE_LAST - TILE_FIRST; ++i)
        if (tile_table[i].code != TILE_FIRST + i) return false;
    return true;
}
// Checked while compiling, at no cost to the game. Swapping the two powered asphalt rows, for
// example, would put 109 at index 8, where 108 is due, and stop the build.
static_assert(in_order(), "the entry of a code is at its place");
}  // namespace


// May be called for each block of a demolished shopping center: 129 lowers shoppings, while 130
// and 131 have no counter and change nothing.
void baixa_contador(int code) {
    // The city hall's counter is a flag: demolished, the city has none.
    if (code == TILE_CITY_HALL) {
        prefeitura = 0;
        return;
    }
    // Null for roads, lots, nature and codes outside the catalogue. The test against 0 matters
    // because the counter is an unsigned byte, and 0 less one would become 255.
    uint8_t* contador = tile_counter(code);
    if (contador && *contador > 0) --*contador;
}

// Scans the whole city at each call, up to 1600 blocks. Joined classes narrow the count: TILE_ROAD
// | TILE_POWERED counts powered roads only, and 0 matches every block.
int conta_blocos(unsigned cls) {
    int n = 0;
    for (int x = 0, lado = lado_cidade(); x < lado; ++x)
        for (int y = 0; y < lado; ++y)
            if (tile_has(matriz[x][y], cls)) ++n;
    return n;
}

// For paving stones west_east is ignored: either value gives 103, or 110 with power.
int road_code(road_surface surface, bool powered, bool west_east) {
    switch (surface) {
    case SURFACE_NON_PAVED:
        if (powered) return west_east ? TILE_POWERED_NON_PAVED_WE : TILE_POWERED_NON_PAVED_NS;
        return west_east ? TILE_NON_PAVED_WE : TILE_NON_PAVED_NS;
    case SURFACE_PAVING_STONES: return powered ? TILE_POWERED_PAVING_STONE : TILE_PAVING_STONE;
    case SURFACE_ASPHALT:
    // Shares the asphalt branch so that a value outside the enum still yields a road code and
    // every path returns.
    default:
        if (powered) return west_east ? TILE_POWERED_ASPHALT_WE : TILE_POWERED_ASPHALT_NS;
        return west_east ? TILE_ASPHALT_WE : TILE_ASPHALT_NS;
    }
}

// Written as pairs because the distance between codes varies: 101 to 106 is 5, 103 to 110 is 7,
// 105 to 108 is 3. Each pair's rows differ in classes only by P, so surface and road_life stay the
// same.
int powered_code_of(int code) {
    switch (code) {
    case TILE_NON_PAVED_WE: return TILE_POWERED_NON_PAVED_WE;
    case TILE_NON_PAVED_NS: return TILE_POWERED_NON_PAVED_NS;
    case TILE_PAVING_STONE: return TILE_POWERED_PAVING_STONE;
    case TILE_ASPHALT_WE: return TILE_POWERED_ASPHALT_WE;
    case TILE_ASPHALT_NS: return TILE_POWERED_ASPHALT_NS;
    // Roads already powered land here too, so a second call changes nothing: 104 gives 109, and
    // 109 gives 109.
    default: return code;
    }
}
