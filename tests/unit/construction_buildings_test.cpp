// Public buildings: what each needs next to it, its price, counter, sound and shortage flag.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "construction/rules.h"
#include "game_fixture.h"

namespace {

// Runs constroi_edificio on a small map and compares what it leaves in the game's globals: the
// block code, pop, cash, the building's counter, the shortage flags and the list of host events.
// The table of buildings drives three tests, one for acceptance and two for refusals, and the
// remaining tests cover rules that belong to a single kind. Those globals outlive a call, so
// fresh() has to come before each table case; otherwise the cash and counters of one building
// would spoil the next comparison.
std::string box(const std::string& text) { return "message \"TerraCidadela\" \"" + text + "\" ok"; }
// A refusal is three events in this order: the sound, the message box and its answer. Tests
// compare the whole list, so an extra or missing event fails too.
std::vector<std::string> refusal(const std::string& text, const char* sound = "boing.wav") {
    return {std::string("sound ") + sound, box(text), "answer ok"};
}

// One row per tool. The counter and shortage pointers lead to the live game variables, so a row
// can be both reset and checked through them.
struct building {
    int tool, tile;
    uint8_t* counter;
    float price;
    const char* sound;
    // Null for the pump, the City Hall and the port, which have no flag to clear; the tests then
    // expect all the flags to stay at 1.
    uint8_t* shortage;
    const char* not_empty;
    const char* nothing_next;
};

const std::vector<building> buildings = {
    {407, 114, &bombas, 20, "agua.wav", nullptr, "Build water pumps on empty areas.",
     "Build water pumps on some lake's edge."},
    {422, 116, &escolas, 200, "escola.wav", &falta_escola, "Build schools on empty areas.",
     "Build schools next to a paved road with power lines."},
    {424, 123, &pracas, 50, "praca.wav", &falta_praca, "Build parks on empty areas.",
     "Build parks next to a paved road with power lines."},
    {431, 136, &creches, 100, "praca.wav", &falta_creche, "Build nurseries on empty areas.",
     "Build nurseries next to a paved road with power lines."},
    {432, 137, &prefeitura, 250, "praca.wav", nullptr, "Build the City Hall on a empty area.",
     "Build the City Hall next to a paved road with power lines."},
    {425, 124, &policias, 350, "policia.wav", &falta_policia, "Build police departments on empty areas.",
     "Build police departments next to a paved road with power lines."},
    {426, 125, &hospitais, 500, "hospital.wav", &falta_hospital, "Build hospitals on empty areas.",
     "Build hospitals next to a paved road with power lines."},
    {434, 139, &portos, 400, "pop.wav", nullptr, "Build port units on empty areas.",
     "Build port units next to a paved road with power lines."},
    {435, 140, &buses, 150, "bus.wav", &falta_bus, "Build bus depots on empty areas.",
     "Build bus depots next to a paved road with power lines."},
};

// Listed apart from the table so that a test can also catch a building that clears the flag of
// another kind.
uint8_t* const all_shortages[] = {&falta_escola, &falta_praca, &falta_creche, &falta_bus, &falta_policia,
                                  &falta_hospital};

// A 5x5 city of clear terrain with D$1000, the sea along row 4 and no buildings.
struct Buildings : game_fixture {
    void SetUp() override {
        game_fixture::SetUp();
        fresh();
    }
    static void fresh() {
        TAMX = 5;
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) {
                // Code 138 is the sea and 100 is clear terrain. A block in row 3 therefore touches
                // the sea on its south side, and one in row 2 does not.
                matriz[x][y] = y == 4 ? 138 : 100;
                pop[x][y] = 0;
            }
        dinheiro = 1000.0f;
        for (const building& b : buildings) *b.counter = 0;
        // The flags start raised, because a building that clears its flag could not be told from
        // one that leaves it alone if they started at 0.
        for (uint8_t* f : all_shortages) *f = 1;
        hl_clear_events();
    }
    // What the building needs besides clear terrain, at (2, 3)'s west: a lake for the pump,
    // a powered paved road for the others (the port has the sea south of it).
    static void surroundings(const building& b, int road) { matriz[1][3] = uint8_t(b.tool == 407 ? 126 : road); }
};

}  // namespace

TEST_F(Buildings, EachBuildingIsPlacedChargedCountedAndClearsItsShortage) {
    // Asphalt in both directions (108, 109) and paving stones (110), all with power. Each must be
    // enough alone; the pump gets its lake in all three rounds.
    for (int road : {108, 109, 110}) {
        for (const building& b : buildings) {
            fresh();
            SCOPED_TRACE(std::to_string(b.tool) + " next to " + std::to_string(road));
            surroundings(b, road);
            ASSERT_TRUE(constroi_edificio(b.tool, 2, 3));
            EXPECT_EQ(int(matriz[2][3]), b.tile);
            EXPECT_EQ(int(*b.counter), 1);
            // Exact comparison works because the prices are whole numbers that a float holds
            // exactly: a school leaves 1000 - 200 = 800.
            EXPECT_EQ(dinheiro, 1000.0f - b.price);
            EXPECT_EQ(hl_events(), std::vector<std::string>{std::string("sound ") + b.sound});
            // Only the port writes 1 into the population of its block.
            EXPECT_EQ(int(pop[2][3]), b.tool == 434 ? 1 : 0);
            for (uint8_t* f : all_shortages) EXPECT_EQ(int(*f), f == b.shortage ? 0 : 1);
        }
    }
}

TEST_F(Buildings, EachBuildingRefusesABlockThatIsNotClearTerrain) {
    // Trees, a road, a lot, a lake and a water pump: none of them counts as an empty area.
    for (int code : {135, 101, 111, 126, 114}) {
        for (const building& b : buildings) {
            fresh();
            SCOPED_TRACE(std::to_string(b.tool) + " on " + std::to_string(code));
            // The neighbour is made suitable first, so the occupied block is the only reason left
            // to refuse.
            surroundings(b, 109);
            matriz[2][3] = uint8_t(code);
            EXPECT_FALSE(constroi_edificio(b.tool, 2, 3));
            EXPECT_EQ(hl_events(), refusal(b.not_empty));
            EXPECT_EQ(int(matriz[2][3]), code);
            EXPECT_EQ(int(*b.counter), 0);
            EXPECT_EQ(dinheiro, 1000.0f);
        }
    }
}

TEST_F(Buildings, EachBuildingRefusesABlockWithNothingSuitableBesideIt) {
    // Powered non-paved roads, a paved road without power, the sea (for the pump) and a
    // suitable block touching only at a corner do not count.
    for (int road : {106, 107, 103, 105}) {
        for (const building& b : buildings) {
            fresh();
            SCOPED_TRACE(std::to_string(b.tool) + " next to " + std::to_string(road));
            matriz[1][3] = uint8_t(road);
            // Block (1, 2) meets (2, 3) only at a corner. It holds just what the building wants,
            // so a rule that looked at diagonals would accept and fail here.
            matriz[1][2] = uint8_t(b.tool == 407 ? 126 : 109);   // diagonal
            EXPECT_FALSE(constroi_edificio(b.tool, 2, 3));
            // The port gets its road message here because the sea at (2, 4) already meets its
            // other need.
            EXPECT_EQ(hl_events(), refusal(b.nothing_next));
            EXPECT_EQ(int(matriz[2][3]), 100);
            EXPECT_EQ(int(*b.counter), 0);
            EXPECT_EQ(dinheiro, 1000.0f);
            for (uint8_t* f : all_shortages) EXPECT_EQ(int(*f), 1);
        }
    }
}

TEST_F(Buildings, WaterPumpNeedsALakeAndNoRoad) {
    // The lake is north of (2, 2) and the map holds no road, so the pump must be accepted on the
    // lake alone.
    matriz[2][1] = 126;
    EXPECT_TRUE(constroi_edificio(407, 2, 2));
    hl_clear_events();
    // The sea is not a lake.
    EXPECT_FALSE(constroi_edificio(407, 0, 3));
    EXPECT_EQ(hl_events(), refusal("Build water pumps on some lake's edge."));
    EXPECT_EQ(int(bombas), 1);
}

TEST_F(Buildings, PortUnitNeedsTheSeaFirstAndThenAPoweredPavedRoad) {
    // Block (2, 2) has this road to its north but is two rows from the sea. Block (0, 3) has the
    // sea to its south but is far from the road.
    matriz[2][1] = 109;
    EXPECT_FALSE(constroi_edificio(434, 2, 2));   // road, no sea
    EXPECT_EQ(hl_events(), refusal("Build port units on the seaboard."));
    hl_clear_events();
    EXPECT_FALSE(constroi_edificio(434, 0, 3));   // sea, no road
    EXPECT_EQ(hl_events(), refusal("Build port units next to a paved road with power lines."));
    EXPECT_EQ(int(portos), 0);
    EXPECT_EQ(dinheiro, 1000.0f);
}

TEST_F(Buildings, SecondCityHallIsRefusedWithDingAfterTheEmptyAreaTest) {
    // This one road touches (2, 2), (0, 2) and (1, 1), so no attempt below can fail for lack of a
    // road.
    matriz[1][2] = 110;
    ASSERT_TRUE(constroi_edificio(432, 2, 2));
    hl_clear_events();
    EXPECT_FALSE(constroi_edificio(432, 0, 2));
    EXPECT_EQ(hl_events(), refusal("You can't build two City Halls.", "ding.wav"));
    hl_clear_events();
    // With a City Hall standing and trees on the block, both refusals apply; the empty area
    // message must win.
    matriz[1][1] = 135;
    EXPECT_FALSE(constroi_edificio(432, 1, 1));
    EXPECT_EQ(hl_events(), refusal("Build the City Hall on a empty area."));
    EXPECT_EQ(int(prefeitura), 1);
    // 1000 - 250: only the accepted City Hall was charged.
    EXPECT_EQ(dinheiro, 750.0f);
}

TEST_F(Buildings, LackOfCashNeverRefusesABuilding) {
    matriz[1][2] = 108;
    dinheiro = 100.0f;
    ASSERT_TRUE(constroi_edificio(426, 2, 2));
    // 100 - 500 = -400: the price is taken in full and the cash may go below zero.
    EXPECT_EQ(dinheiro, -400.0f);
}

// A counter holds 255 buildings: the 256th of a kind is refused instead of wrapping to 0.
TEST_F(Buildings, BuildingThatWouldOverflowItsCounterIsRefused) {
    matriz[1][2] = 108;
    escolas = 255;
    EXPECT_FALSE(constroi_edificio(422, 2, 2));
    EXPECT_EQ(hl_events(), refusal("Your city can't have more than 255 schools."));
    EXPECT_EQ(int(escolas), 255);
    EXPECT_EQ(int(matriz[2][2]), 100);
    EXPECT_EQ(dinheiro, 1000.0f);
    // The last value that still fits: 254 + 1 = 255 is accepted, which places the limit exactly.
    escolas = 254;
    EXPECT_TRUE(constroi_edificio(422, 2, 2));
    EXPECT_EQ(int(escolas), 255);
}
