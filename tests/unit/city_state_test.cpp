// The city state starts as the game expects, and the random generator is the portable one.
#include <gtest/gtest.h>
#include <cstring>
#include "model/city_state.h"
#include "model/random.h"
#include "model/tile_catalogue.h"

TEST(CityState, StartsWithTheStartUpValues) {
    city_state_reset();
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
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_STREQ(szNomeAplic, "TerraCidadela 2.1");
}

TEST(CityState, GridsAreFortyByFortyIndexedColumnFirst) {
    // One column's 40 cells are adjacent in storage: [x][y].
    EXPECT_EQ(sizeof matriz, size_t(40 * 40));
    EXPECT_EQ(&matriz[1][0] - &matriz[0][0], 40);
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
        ASSERT_NE(t, nullptr) << c.code;
        EXPECT_STREQ(t->label, c.label) << c.code;
        EXPECT_EQ(t->picture, c.picture) << c.code;
    }
    EXPECT_EQ(tile_of(99), nullptr);
    EXPECT_EQ(tile_of(141), nullptr);
    EXPECT_EQ(tile_of(132)->label, nullptr);   // picture-only code
    EXPECT_EQ(tile_of(133)->picture, 239);
    EXPECT_EQ(tile_of(134)->picture, 238);
}

TEST(TileCatalogue, ClassesOfTheRules) {
    for (int code = 100; code <= 140; ++code) {
        bool road = code >= 101 && code <= 110;
        EXPECT_EQ(tile_has(code, TILE_ROAD), road) << code;
        EXPECT_EQ(is_road(code), road) << code;
        EXPECT_EQ(tile_has(code, TILE_ROAD | TILE_POWERED), code >= 106 && code <= 110) << code;
        bool built = !(code == 100 || code == 111 || code == 118 || code == 126 || code == 135 || code == 138);
        EXPECT_EQ(tile_has(code, TILE_BUILT), built) << code;
        bool linked = code == 116 || code == 123 || code == 124 || code == 125 || code == 136 || code == 137 ||
                      code == 139 || code == 140;
        EXPECT_EQ(tile_has(code, TILE_PUBLIC_LINKED), linked) << code;
    }
    const int paved[] = {103, 104, 105, 108, 109, 110};
    for (int c : paved) EXPECT_TRUE(tile_has(c, TILE_PAVED)) << c;
    const int powered[][2] = {{101, 106}, {102, 107}, {103, 110}, {104, 109}, {105, 108}, {106, 106}};
    for (auto& p : powered) EXPECT_EQ(powered_code_of(p[0]), p[1]) << p[0];
}

TEST(Random, IsThePortableGeneratorOfTheCStandard) {
    // Seed 1 gives the well-known sequence of the standard's example generator.
    aleatorio_semente(1);
    const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    for (int e : expected) EXPECT_EQ(aleatorio(), e);
}

TEST(Random, DrawBelowNScalesInThirtyTwoBits) {
    aleatorio_semente(1);
    // r(N) = (rand() x N) div 32768: 16838 * 40 / 32768 = 20, 5758 * 40 / 32768 = 7.
    EXPECT_EQ(sorteio(40), 20);
    EXPECT_EQ(sorteio(40), 7);
    aleatorio_semente(12345);
    for (int i = 0; i < 1000; ++i) {
        int v = sorteio(16);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 16);
    }
}

TEST(Random, FixedSeedReplacesTheClock) {
    fixa_semente(true, 77);
    EXPECT_EQ(semente_do_relogio(), 77u);
    fixa_semente(false, 0);
    EXPECT_GT(semente_do_relogio(), 1000000000u);
}
