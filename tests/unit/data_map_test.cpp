// The data maps: which blocks each one tints over the tiles and how strongly, over a small
// built city; a map follows the city's changes, F7 cycles, a new city goes back to the plain map.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "construction/tools.h"
#include "data_map_tints.h"
#include "map_test_city.h"
#include "model/tile_catalogue.h"
#include "resources/ids.h"

namespace {

using bloco = std::pair<int, int>;

// A 10x10 city in blocks of 100 by 70 pixels: an entrance road of powered asphalt (0,2)-(1,2)
// going on unpowered to (2,2); a road (4,2) cut off from it; houses, a residential building
// and an office building with their taxes, lives and floors; a lone lot; trees.
struct DataMap : map_fixture {
    void SetUp() override {
        map_fixture::SetUp();
        cidade(10, 1000, 700);
        ASSERT_EQ(cxBloco, 100);
        estx = 0;
        esty = 2;
        poe(0, 2, TILE_POWERED_ASPHALT_WE, 0, 0.0f, 20);
        poe(1, 2, TILE_POWERED_ASPHALT_WE, 0, 0.0f, 20);
        poe(2, 2, TILE_NON_PAVED_WE, 0, 0.0f, 0);
        poe(4, 2, TILE_NON_PAVED_WE, 0, 0.0f, 0);
        poe(1, 3, TILE_HOUSE, 4, 0.5f, 1);        // D$2.00 a year, decays at the next year's end
        poe(1, 1, TILE_HOUSE, 10, 0.75f, 3);      // D$7.50
        poe(2, 1, TILE_RESIDENTIAL_BUILDING, 30, 0.75f, 12, 7);   // D$22.50
        poe(2, 3, TILE_OFFICE_BUILDING, 20, 0.85f, 5, 10);        // D$17.00
        poe(4, 3, TILE_HOUSE, 1, 0.3f, 0);        // D$0.30, its life spent
        poe(5, 5, TILE_RESIDENTIAL_LOT, 0, 0.0f, 0);
        poe(7, 7, TILE_TREES, 0, 0.0f, 0);
        mostra();
        plain = screen();
    }
    static void poe(int x, int y, int code, int p, float taxa, int vida, int pisos = 0) {
        matriz[x][y] = uint8_t(code);
        pop[x][y] = uint8_t(p);
        taxas[x][y] = taxa;
        vida_util[x][y] = uint8_t(vida);
        andares[x][y] = uint8_t(pisos);
    }
    // The centre of block (x, y)'s tile.
    static std::pair<int, int> centro(int x, int y) { return {x * 100 + 51, y * 70 + 36}; }
    // Every block of the city shows its plain pixel, or that pixel under its tint.
    void expect_map(const std::map<bloco, tinta>& tinted, const std::map<bloco, pf_color>& changed = {}) const {
        const pf_image& now = screen();
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) {
                auto [px, py] = centro(x, y);
                auto it = tinted.find({x, y});
                auto c = changed.find({x, y});
                const pf_color base = c == changed.end() ? plain.at(px, py) : c->second;
                pf_color want = it == tinted.end() ? base : mistura(base, it->second);
                EXPECT_EQ(now.at(px, py), want) << "block " << x << "," << y;
            }
    }
    pf_image plain;
};

}  // namespace

TEST_F(DataMap, EachMapTintsItsBlocks) {
    struct map_case {
        int command;
        const char* name;
        std::map<bloco, tinta> tinted;
    };
    const map_case cases[] = {
        // The blocks beside a road the walk reached (lots, grass and roads alike); the lots and
        // buildings (roads included) that touch none.
        {CMD_VIEW_LINKED, "linked",
         {{{0, 2}, LIGADO}, {{1, 2}, LIGADO}, {{2, 2}, LIGADO}, {{1, 3}, LIGADO}, {{1, 1}, LIGADO},
          {{0, 3}, LIGADO}, {{0, 1}, LIGADO}, {{3, 2}, LIGADO}, {{2, 3}, LIGADO}, {{2, 1}, LIGADO},
          {{4, 2}, SEM}, {{4, 3}, SEM}, {{5, 5}, SEM}}},
        // Powered roads; whatever is built or delimited with no powered road beside it.
        {CMD_VIEW_POWER, "power",
         {{{0, 2}, LINHA}, {{1, 2}, LINHA}, {{2, 1}, SEM}, {{2, 3}, SEM}, {{4, 2}, SEM}, {{4, 3}, SEM},
          {{5, 5}, SEM}}},
        {CMD_VIEW_TAXES, "taxes",
         {{{4, 3}, IMP_0_2}, {{1, 3}, IMP_2_5}, {{1, 1}, IMP_5_10}, {{2, 3}, IMP_10_20}, {{2, 1}, IMP_20}}},
        // Paved roads and private buildings; a life of one year or none ends at the next year's end.
        {CMD_VIEW_LIFE, "life",
         {{{0, 2}, VIDA_10}, {{1, 2}, VIDA_10}, {{1, 3}, FIM}, {{4, 3}, FIM}, {{1, 1}, VIDA_2_3},
          {{2, 3}, VIDA_4_9}, {{2, 1}, VIDA_10}}},
        {CMD_VIEW_FLOORS, "floors", {{{2, 1}, ANDAR_6_8}, {{2, 3}, ANDAR_9}}},
        {CMD_VIEW_PLAIN, "plain", {}},
    };
    for (const map_case& c : cases) {
        SCOPED_TRACE(c.name);
        command(c.command);
        for (const map_case& o : cases) EXPECT_EQ(checked(o.command), o.command == c.command) << o.name;
        expect_map(c.tinted);
        // The entrance arrow is drawn over the tint, as on the plain map: ANDed with the tile.
        auto [cx, cy] = centro(0, 2);
        EXPECT_EQ(pixel(2, 2 * 70 + 2), COR_SETA_LESTE & pixel(cx, cy));
    }
}

// A map stays while the player builds: the block the click changed shows its new tint at once.
TEST_F(DataMap, FollowsEachChangeAtOnce) {
    command(CMD_VIEW_POWER);
    dinheiro = 1000.0f;
    escolhe_ferramenta(CMD_POWER);
    pf_send_message(hmae, PF_LBUTTONDOWN, 0, pf_pack(250, 175));   // power lines on (2, 2)
    pump();
    ASSERT_EQ(matriz[2][2], TILE_POWERED_NON_PAVED_WE);
    expect_map({{{0, 2}, LINHA}, {{1, 2}, LINHA}, {{2, 2}, LINHA}, {{2, 1}, SEM}, {{2, 3}, SEM},
                {{4, 2}, SEM}, {{4, 3}, SEM}, {{5, 5}, SEM}},
               {{{2, 2}, cor_figura(209)}});   // the powered non-paved road's picture
}

TEST_F(DataMap, F7CyclesAndANewCityShowsThePlainMap) {
    const int order[] = {CMD_VIEW_LINKED, CMD_VIEW_POWER, CMD_VIEW_TAXES, CMD_VIEW_LIFE, CMD_VIEW_FLOORS, CMD_VIEW_PLAIN};
    for (int want : order) {
        pf_send_message(hmae, PF_KEYDOWN, PF_KEY_F1 + 6, 0);
        pump();
        EXPECT_TRUE(checked(want)) << want;
    }
    command(CMD_VIEW_TAXES);
    command(CMD_CITY_5);
    EXPECT_TRUE(checked(CMD_VIEW_PLAIN));
    EXPECT_FALSE(checked(CMD_VIEW_TAXES));
}
