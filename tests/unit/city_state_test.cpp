// The city state starts as the game expects, and the random generator is the portable one.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>
#include "model/city_state.h"
#include "model/random.h"
#include "model/tile_catalogue.h"

// The variables checked here are shared by the whole program, so the reset has to come first;
// otherwise the result would depend on what an earlier test left in them.
TEST(CityState, StartsWithTheStartUpValues) {
    city_state_reset();
    // Each value is converted to double so that variables of different types fit in one table.
    // Whole numbers this small are exact in a double, so plain equality is enough.
    struct {
        const char* name;
        double actual, expected;
    } cases[] = {
        {"TAMX", double(TAMX), 40},          {"nivel", double(nivel), 1},           {"estx", double(estx), -1},
        {"esty", double(esty), -1},          {"dinheiro", double(dinheiro), 0},     {"credito", double(credito), 0},
        {"dinheiro_ant", double(dinheiro_ant), -1000}, {"popularidade", double(popularidade), 0},
        {"populacao", double(populacao), 0}, {"ano", double(ano), 0},               {"marcax", double(marcax), -1},
        {"marcay", double(marcay), -1},      {"construtor", double(construtor), 0}, {"blocox", double(blocox), -1},
        {"pos_scroll", double(pos_scroll), -1}, {"cxBloco", double(cxBloco), 0},   {"ult_ordem", double(ult_ordem), 0},
        {"mar", double(mar), 0},             {"tem_mar", double(tem_mar), 0},       {"ultimo", double(ultimo), 0},
        {"hDlgBarra", double(hDlgBarra), 0}, {"hScroll", double(hScroll), 0},       {"bombas", double(bombas), 0},
        {"shoppings", double(shoppings), 0},
    };
    // The name is streamed because a failure would otherwise show only c.actual and c.expected,
    // with no hint of which variable is wrong.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_STREQ(szNomeAplic, "TerraCidadela 2.1");
}

TEST(CityState, GridsAreFortyByFortyIndexedColumnFirst) {
    // One column's 40 cells are adjacent in storage: [x][y].
    EXPECT_EQ(sizeof matriz, size_t(40 * 40));
    // Subtracting pointers counts elements, so moving one step in x must skip 40 cells. Together
    // with the 1600-byte size above, this fixes each cell at one byte.
    EXPECT_EQ(&matriz[1][0] - &matriz[0][0], 40);
    // Dividing by the element size makes this a count of entries, one per cell of the 40 by 40
    // grid, whatever the width of an entry.
    EXPECT_EQ(sizeof ordem / sizeof ordem[0], size_t(1600));
}

TEST(TileCatalogue, CodesMapToLabelsPicturesAndClasses) {
    struct {
        int code;
        const char* label;
        int picture;
    } cases[] = {
        {100, "Clear terrain", 200}, {106, "Powered non paved road", 209}, {108, "Powered asphalt road", 213},
        {109, "Powered asphalt road", 212}, {110, "Powered paving stone road", 211},
        {113, "Residential area: BUILDING", 0}, {129, "Commercial area: SHOPPING CENTER", 235},
        {138, "Sea", 243}, {140, "BUS DEPOT", 246},
    };
    for (const auto& c : cases) {
        const tile_info* t = tile_of(c.code);
        // A fatal assertion is needed here, since the next lines dereference t and a missing entry
        // would crash the whole run.
        ASSERT_NE(t, nullptr) << c.code;
        EXPECT_STREQ(t->label, c.label) << c.code;
        EXPECT_EQ(t->picture, c.picture) << c.code;
    }
    // 99 and 141 lie just outside the range 100 to 140. The lookup answers null there, so a caller
    // must test the pointer before using it.
    EXPECT_EQ(tile_of(99), nullptr);
    EXPECT_EQ(tile_of(141), nullptr);
    // An entry can exist and still have a null label, so finding the tile does not mean its label
    // can be used as a string.
    EXPECT_EQ(tile_of(132)->label, nullptr);   // picture-only code
    // Pictures do not follow the order of the codes: 133 has 239 while 134 has the lower 238.
    EXPECT_EQ(tile_of(133)->picture, 239);
    EXPECT_EQ(tile_of(134)->picture, 238);
}

TEST(TileCatalogue, ClassesOfTheRules) {
    for (int code = 100; code <= 140; ++code) {
        bool road = code >= 101 && code <= 110;
        EXPECT_EQ(tile_has(code, TILE_ROAD), road) << code;
        EXPECT_EQ(is_road(code), road) << code;
        // A combined mask must match only when all its bits are set. Code 101 is a road without
        // power, so a tile_has that accepted any one bit would fail here.
        EXPECT_EQ(tile_has(code, TILE_ROAD | TILE_POWERED), code >= 106 && code <= 110) << code;
        bool built = !(code == 100 || code == 111 || code == 118 || code == 126 || code == 135 || code == 138);
        EXPECT_EQ(tile_has(code, TILE_BUILT), built) << code;
        bool linked = code == 116 || code == 123 || code == 124 || code == 125 || code == 136 || code == 137 ||
                      code == 139 || code == 140;
        EXPECT_EQ(tile_has(code, TILE_PUBLIC_LINKED), linked) << code;
    }
    const int paved[] = {103, 104, 105, 108, 109, 110};
    for (int c : paved) EXPECT_TRUE(tile_has(c, TILE_PAVED)) << c;
    // The step to the powered code is not constant: 101 to 106 adds 5, 103 to 110 adds 7 and 105
    // to 108 adds 3. The last pair shows that an already powered road keeps its code.
    const int powered[][2] = {{101, 106}, {102, 107}, {103, 110}, {104, 109}, {105, 108}, {106, 106}};
    for (auto& p : powered) EXPECT_EQ(powered_code_of(p[0]), p[1]) << p[0];
}

// The classes added for the rules, each against the list of codes the rules were written with.
TEST(TileCatalogue, ClassesAgainstTheirListsOfCodes) {
    // Each list is complete, so a code that gains a class by mistake fails just as one that loses
    // it. Paving stones, 103 and 110, are in neither direction list because one code serves both
    // directions.
    struct {
        unsigned cls;
        std::vector<int> codes;
    } cases[] = {
        {TILE_RESIDENTIAL, {111, 112, 113}},
        {TILE_RESIDENTIAL_AREA, {112, 113}},
        {TILE_COMMERCE, {115, 117, 119, 120, 121, 122, 127, 128, 129}},
        {TILE_COMMERCIAL_AREA, {115, 117, 119, 120, 121, 122, 127, 128, 129, 130, 131}},
        {TILE_PAYS_TAXES, {112, 113, 115, 117, 119, 120, 121, 122, 127, 128, 129}},
        {TILE_PUBLIC, {114, 116, 123, 124, 125, 136, 137, 139, 140}},
        {TILE_NATURAL, {126, 135, 138}},
        {TILE_UNDEMOLISHABLE, {100, 126, 138}},
        {TILE_AGES, {103, 104, 105, 108, 109, 110, 112, 113, 115, 117, 119, 120, 121, 122, 127, 128, 129, 130,
                     131, 132, 133, 134}},
        {TILE_ROAD | TILE_POWERED | TILE_PAVED, {108, 109, 110}},
        {TILE_PAVING_STONES, {103, 110}},
        {TILE_ASPHALT, {104, 105, 108, 109}},
        {TILE_ROAD | TILE_HORIZONTAL, {101, 104, 106, 109}},
        {TILE_ROAD | TILE_VERTICAL, {102, 105, 107, 108}},
    };
    for (const auto& c : cases)
        for (int code = TILE_FIRST; code <= TILE_LAST; ++code) {
            bool listed = std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end();
            EXPECT_EQ(tile_has(code, c.cls), listed) << "class " << c.cls << " code " << code;
        }
    // Both roads are powered, so only the paving separates the two answers.
    EXPECT_TRUE(is_powered_paved_road(TILE_POWERED_ASPHALT_NS));
    EXPECT_FALSE(is_powered_paved_road(TILE_POWERED_NON_PAVED_WE));
}

TEST(TileCatalogue, RoadCodesAndShoppingPieces) {
    struct {
        road_surface surface;
        bool powered, west_east;
        int code;
    } roads[] = {
        {SURFACE_NON_PAVED, false, true, 101},     {SURFACE_NON_PAVED, false, false, 102},
        {SURFACE_NON_PAVED, true, true, 106},      {SURFACE_NON_PAVED, true, false, 107},
        {SURFACE_PAVING_STONES, false, true, 103}, {SURFACE_PAVING_STONES, false, false, 103},
        {SURFACE_PAVING_STONES, true, false, 110}, {SURFACE_ASPHALT, false, true, 104},
        {SURFACE_ASPHALT, false, false, 105},      {SURFACE_ASPHALT, true, true, 109},
        {SURFACE_ASPHALT, true, false, 108},
    };
    // The direction is ignored for unpowered paving stones, which give 103 both ways. For asphalt
    // the order flips with power: west-east is 104 against 105 unpowered, but 109 against 108
    // powered.
    for (const auto& r : roads) {
        EXPECT_EQ(road_code(r.surface, r.powered, r.west_east), r.code) << r.code;
        EXPECT_EQ(is_powered_road(r.code), r.powered) << r.code;
    }
    // The sweep runs from 99 to 141 to take in one code beyond each end. Piece numbers start at 0,
    // as 129 gives 0 and 131 gives 2, so "not a piece" has to be -1.
    for (int code = TILE_FIRST - 1; code <= TILE_LAST + 1; ++code)
        EXPECT_EQ(shopping_piece(code), code >= 129 && code <= 131 ? code - 129 : -1) << code;
}

// A damaged file may leave codes outside the catalogue in matriz: the rules count them as built
// blocks that age, never as roads, homes, shops or services, and no counter belongs to them.
TEST(TileCatalogue, CodesOutsideTheCatalogue) {
    // 0 and 255 are the extremes of a one-byte cell; 99 and 141 are the nearest misses on either
    // side of the catalogue.
    for (int code : {0, 99, 141, 255}) {
        EXPECT_TRUE(tile_has(code, TILE_BUILT | TILE_AGES)) << code;
        EXPECT_FALSE(is_road(code)) << code;
        for (unsigned cls : {TILE_RESIDENTIAL, TILE_COMMERCE, TILE_COMMERCIAL_AREA, TILE_PUBLIC_LINKED,
                             TILE_UNDEMOLISHABLE, TILE_PAYS_TAXES})
            EXPECT_FALSE(tile_has(code, cls)) << code << " " << cls;
        // Code that adds to a counter must check for null first.
        EXPECT_EQ(tile_counter(code), nullptr) << code;
    }
}

// Each building code counts into its own counter; lots, roads and the middle and east
// pieces of a shopping center into none.
TEST(TileCatalogue, CountersOfTheBuildings) {
    const std::pair<int, uint8_t*> cases[] = {
        {TILE_WATER_PUMP, &bombas}, {TILE_BANK, &bancos}, {TILE_PUBLIC_SCHOOL, &escolas},
        {TILE_SUPERMARKET, &supers}, {TILE_SHOP, &lojas}, {TILE_OFFICE_BUILDING, &salas},
        {TILE_GAS_STATION, &postos}, {TILE_SMALL_MARKET, &armazens}, {TILE_PUBLIC_PARK, &pracas},
        {TILE_POLICE_DEPARTMENT, &policias}, {TILE_PUBLIC_HOSPITAL, &hospitais}, {TILE_HOTEL, &hoteis},
        {TILE_RESTAURANT, &restaurantes}, {TILE_SHOPPING_WEST, &shoppings}, {TILE_NURSERY, &creches},
        {TILE_CITY_HALL, &prefeitura}, {TILE_PORT_UNIT, &portos}, {TILE_BUS_DEPOT, &buses},
    };
    for (int code = TILE_FIRST; code <= TILE_LAST; ++code) {
        uint8_t* expected = nullptr;
        for (const auto& c : cases)
            if (c.first == code) expected = c.second;
        // Addresses are compared, not counts, so two counters that both hold 0 are still told
        // apart.
        EXPECT_EQ(tile_counter(code), expected) << code;
    }
}

TEST(Random, IsThePortableGeneratorOfTheCStandard) {
    // Seed 1 gives the well-known sequence of the standard's example generator.
    aleatorio_semente(1);
    // The order matters as much as the values, since each call advances the shared state that the
    // seed set.
    const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    for (int e : expected) EXPECT_EQ(aleatorio(), e);
}

TEST(Random, DrawBelowNScalesInThirtyTwoBits) {
    // Seeding again restarts the sequence, so the draws below do not depend on how many numbers
    // other tests have taken.
    aleatorio_semente(1);
    // r(N) = (rand() x N) div 32768: 16838 * 40 / 32768 = 20, 5758 * 40 / 32768 = 7.
    EXPECT_EQ(sorteio(40), 20);
    EXPECT_EQ(sorteio(40), 7);
    aleatorio_semente(12345);
    // The largest raw value, 32767, gives 32767 * 16 / 32768 = 15 after truncation, so 16 itself
    // can never be drawn.
    for (int i = 0; i < 1000; ++i) {
        int v = sorteio(16);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 16);
    }
}

TEST(Random, FixedSeedReplacesTheClock) {
    fixa_semente(true, 77);
    EXPECT_EQ(semente_do_relogio(), 77u);
    // Switching the fixed seed off again keeps it from leaking into later tests. The 0 passed here
    // must not be returned, which the next check would catch.
    fixa_semente(false, 0);
    // Seconds since 1970 passed 1000000000 in 2001, so a real clock reading is above this bound
    // while the fixed 77 is far below it.
    EXPECT_GT(semente_do_relogio(), 1000000000u);
}
