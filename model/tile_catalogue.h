// The tile codes of matriz: their names, label, picture and the classes the rules test.
#pragma once
#include <cstdint>

// Marks a label for the catalogue of translations: it is written in English and shown in the
// player's language by the dialog that shows it.
#define TILE_LABEL(english) english

// Every code a block of matriz can hold, named as the catalogue describes it.
// WE runs west-east, NS north-south.
enum tile_code : uint8_t {
    TILE_CLEAR_TERRAIN = 100,
    TILE_NON_PAVED_WE = 101,
    TILE_NON_PAVED_NS = 102,
    TILE_PAVING_STONE = 103,
    TILE_ASPHALT_WE = 104,
    TILE_ASPHALT_NS = 105,
    TILE_POWERED_NON_PAVED_WE = 106,
    TILE_POWERED_NON_PAVED_NS = 107,
    TILE_POWERED_ASPHALT_NS = 108,
    TILE_POWERED_ASPHALT_WE = 109,
    TILE_POWERED_PAVING_STONE = 110,
    TILE_RESIDENTIAL_LOT = 111,
    TILE_HOUSE = 112,
    TILE_RESIDENTIAL_BUILDING = 113,   // floors in andares; drawn through the three pictures below
    TILE_WATER_PUMP = 114,
    TILE_BANK = 115,
    TILE_PUBLIC_SCHOOL = 116,
    TILE_SUPERMARKET = 117,
    TILE_COMMERCIAL_LOT = 118,
    TILE_SHOP = 119,
    TILE_OFFICE_BUILDING = 120,        // floors in andares
    TILE_GAS_STATION = 121,
    TILE_SMALL_MARKET = 122,
    TILE_PUBLIC_PARK = 123,
    TILE_POLICE_DEPARTMENT = 124,
    TILE_PUBLIC_HOSPITAL = 125,
    TILE_LAKE = 126,
    TILE_HOTEL = 127,
    TILE_RESTAURANT = 128,
    TILE_SHOPPING_WEST = 129,          // holds the center's pop and taxas
    TILE_SHOPPING_MIDDLE = 130,
    TILE_SHOPPING_EAST = 131,
    TILE_BUILDING_MIDDLE_PICTURE = 132,  // 6 to 8 floors; never stored in matriz
    TILE_BUILDING_TALL_PICTURE = 133,    // 9 floors or more; never stored in matriz
    TILE_BUILDING_LOW_PICTURE = 134,     // fewer than 6 floors; never stored in matriz
    TILE_TREES = 135,
    TILE_NURSERY = 136,
    TILE_CITY_HALL = 137,
    TILE_SEA = 138,
    TILE_PORT_UNIT = 139,
    TILE_BUS_DEPOT = 140,
};

inline constexpr int TILE_FIRST = TILE_CLEAR_TERRAIN;
inline constexpr int TILE_LAST = TILE_BUS_DEPOT;

// The classes of codes the rules ask about; a code may belong to several.
enum tile_class : unsigned {
    TILE_ROAD = 1u << 0,             // walked by the road walk, carries cars
    TILE_POWERED = 1u << 1,          // a road with power lines
    TILE_PAVED = 1u << 2,            // paving stones or asphalt
    TILE_HORIZONTAL = 1u << 3,       // runs west-east
    TILE_VERTICAL = 1u << 4,         // runs north-south
    TILE_RESIDENTIAL = 1u << 5,      // residential lot, house or building
    TILE_COMMERCE = 1u << 6,         // counted once per shopping center (its west piece)
    TILE_PUBLIC_LINKED = 1u << 7,    // a service that needs a powered paved road and a link to the city
    TILE_BUILT = 1u << 8,            // counts for pump capacity and pay roll
    TILE_UNDEMOLISHABLE = 1u << 9,
    TILE_NATURAL = 1u << 10,         // lake, trees, sea
    TILE_RESIDENTIAL_AREA = 1u << 11,  // a house or a residential building: its pop are inhabitants
    TILE_COMMERCIAL_AREA = 1u << 12,   // every commerce block, all three pieces of a shopping center
    TILE_AGES = 1u << 13,            // loses a year of vida_util at each year's end
    TILE_PAYS_TAXES = 1u << 14,      // its pop times its taxas is the block's tax
    TILE_PUBLIC = 1u << 15,          // a public building: water pump or a service
    TILE_PAVING_STONES = 1u << 16,   // a road of paving stones, with or without power lines; no direction
    TILE_ASPHALT = 1u << 17,         // an asphalt road, with or without power lines
};

// A code no tile has (a damaged file may hold one) is taken by the rules as a built block
// that ages, and as nothing else.
inline constexpr unsigned TILE_FOREIGN_CLASSES = TILE_BUILT | TILE_AGES;

struct tile_info {
    int code;
    const char* label;   // first line of the block information (English: shown translated), nullptr for picture-only codes
    int picture;
    unsigned classes;
    uint8_t* counter;    // the building counter of the code, nullptr for none
};

inline constexpr int TILE_COUNT = TILE_LAST - TILE_FIRST + 1;
// The catalogue itself, one entry per code from TILE_FIRST on, in order.
extern const tile_info tile_table[TILE_COUNT];
// nullptr for codes outside 100 to 140.
inline const tile_info* tile_of(int code) {
    return code < TILE_FIRST || code > TILE_LAST ? nullptr : &tile_table[code - TILE_FIRST];
}
// The classes of any code, TILE_FOREIGN_CLASSES for codes outside 100 to 140.
inline unsigned tile_classes(int code) {
    const tile_info* t = tile_of(code);
    return t ? t->classes : TILE_FOREIGN_CLASSES;
}
// Whether the code is in every class of cls.
inline bool tile_has(int code, unsigned cls) { return (tile_classes(code) & cls) == cls; }
inline bool is_road(int code) { return tile_has(code, TILE_ROAD); }
inline bool is_powered_road(int code) { return tile_has(code, TILE_ROAD | TILE_POWERED); }
inline bool is_powered_paved_road(int code) { return tile_has(code, TILE_ROAD | TILE_POWERED | TILE_PAVED); }
// The building counter of the code (shopping centers by their west piece), nullptr for none.
inline uint8_t* tile_counter(int code) {
    const tile_info* t = tile_of(code);
    return t ? t->counter : nullptr;
}
// Years of usefulness of a new road of this code: paving stones 10, asphalt 20, others none.
inline int road_life(int code) {
    return tile_has(code, TILE_ASPHALT) ? 20 : tile_has(code, TILE_PAVING_STONES) ? 10 : 0;
}
// Blocks of the city (x, y below its side) whose code is in every class of cls.
int conta_blocos(unsigned cls);

// Lowers the counter of the building with this code (shopping centers by their west piece
// only); a counter already at 0 stays at 0, and the city hall's flag goes to 0.
void baixa_contador(int code);

// Which piece of a shopping center the code is: 0 west, 1 middle, 2 east; -1 for other codes.
inline int shopping_piece(int code) {
    return code >= TILE_SHOPPING_WEST && code <= TILE_SHOPPING_EAST ? code - TILE_SHOPPING_WEST : -1;
}
inline constexpr int SHOPPING_PIECES = 3;

// The surface of a road.
enum road_surface { SURFACE_NON_PAVED, SURFACE_PAVING_STONES, SURFACE_ASPHALT };
// The road code of that surface, with or without power lines, running west-east or north-south
// (paving stones have no direction).
int road_code(road_surface surface, bool powered, bool west_east);
// Laying power lines keeps the direction: non-paved, paving stones and asphalt become
// their powered kind; any other code stays as it is.
int powered_code_of(int code);
