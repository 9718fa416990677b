// The tile codes of matriz: label, picture and the classes the rules test.
#pragma once
#include <cstdint>

enum : unsigned {
    TILE_ROAD = 1u << 0,          // walked by the road walk, carries cars
    TILE_POWERED = 1u << 1,       // a road with power lines
    TILE_PAVED = 1u << 2,         // paving stones or asphalt; ages
    TILE_HORIZONTAL = 1u << 3,    // runs west-east
    TILE_VERTICAL = 1u << 4,      // runs north-south
    TILE_RESIDENTIAL = 1u << 5,
    TILE_COMMERCE = 1u << 6,      // counted once per shopping center (its west piece)
    TILE_PUBLIC_LINKED = 1u << 7, // needs a powered paved road and a link to the city
    TILE_BUILT = 1u << 8,         // counts for pump capacity and pay roll
    TILE_UNDEMOLISHABLE = 1u << 9,
    TILE_NATURAL = 1u << 10,
};

struct tile_info {
    int code;
    const char* label;   // first line of the block information, nullptr for picture-only codes
    int picture;
    unsigned classes;
};

inline constexpr int TILE_FIRST = 100;
inline constexpr int TILE_LAST = 140;

// nullptr for codes outside 100 to 140.
const tile_info* tile_of(int code);
inline bool tile_has(int code, unsigned cls) {
    const tile_info* t = tile_of(code);
    return t && (t->classes & cls) == cls;
}
inline bool is_road(int code) { return code >= 101 && code <= 110; }
inline bool is_powered_road(int code) { return code >= 106 && code <= 110; }
inline bool is_powered_paved_road(int code) { return code >= 108 && code <= 110; }
// Laying power lines keeps the direction: 101->106, 102->107, 103->110, 104->109, 105->108.
int powered_code_of(int code);
