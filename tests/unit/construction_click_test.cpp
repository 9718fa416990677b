// The construction click: from a pixel to a block, the selected tool's rule, and what an
// accepted click rewrites and repaints.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "construction/rules.h"
#include "construction/tools.h"
#include "game_fixture.h"
#include "resources/ids.h"
#include "view/status_line.h"

namespace {

// A new 10x10 city (blocks of 100x70 pixels) turned into clear terrain, D$1000 in cash.
struct Click : game_fixture {
    void SetUp() override {
        game_fixture::SetUp();
        command(CMD_CITY_10);
        ASSERT_EQ(cxBloco, 100);
        ASSERT_EQ(cyBloco, 70);
        clear(10);
    }
    static void clear(int n) {
        TAMX = uint8_t(n);
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) matriz[x][y] = 100;
        dinheiro = 1000.0f;
        hl_clear_events();
    }
    static void click(int px, int py) {
        pf_send_message(hmae, PF_LBUTTONDOWN, 0, pf_pack(px, py));
        pump();
    }
    static std::string status() { return pf_menu_item_text(menu(), CMD_STATUS); }
    static void expect_rect(const pf_rect& r, int left, int top, int right, int bottom) {
        EXPECT_EQ(r.left, left);
        EXPECT_EQ(r.top, top);
        EXPECT_EQ(r.right, right);
        EXPECT_EQ(r.bottom, bottom);
    }
};

struct hit_case {
    int size, quarter;   // TAMX, pos_scroll
    int px, py;
    int x, y;            // the block hit
    pf_rect cell;        // retang
};

}  // namespace

TEST_F(Click, ClickAppliesTheToolToTheBlockUnderThePointer) {
    const hit_case cases[] = {
        {10, -1, 0, 0, 0, 0, {1, 1, 99, 69}},
        {10, -1, 99, 69, 0, 0, {1, 1, 99, 69}},
        {10, -1, 100, 70, 1, 1, {101, 71, 199, 139}},
        {10, -1, 999, 699, 9, 9, {901, 631, 999, 699}},
        {40, 1, 0, 0, 0, 0, {1, 1, 49, 34}},
        {40, 2, 0, 0, 20, 0, {1, 1, 49, 34}},
        {40, 3, 60, 40, 1, 21, {51, 36, 99, 69}},
        {40, 4, 999, 699, 39, 39, {951, 666, 999, 699}},
    };
    for (const hit_case& c : cases) {
        clear(c.size);
        pos_scroll = int16_t(c.quarter);
        cxBloco = int16_t(c.size == 40 ? 50 : 100);
        cyBloco = int16_t(c.size == 40 ? 35 : 70);
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py) + " quarter " + std::to_string(c.quarter));
        construtor = 406;
        click(c.px, c.py);
        EXPECT_EQ(int(matriz[c.x][c.y]), 111);
        expect_rect(retang, c.cell.left, c.cell.top, c.cell.right, c.cell.bottom);
        int lots = 0;
        for (int x = 0; x < c.size; ++x)
            for (int y = 0; y < c.size; ++y) lots += matriz[x][y] == 111;
        EXPECT_EQ(lots, 1);
    }
}

TEST_F(Click, ClickWithNoToolOrOutsideTheMapChangesNothing) {
    struct {
        const char* what;
        int size, quarter, tool, px, py;
    } cases[] = {
        {"no tool", 10, -1, 0, 150, 100},
        {"right of the last column", 10, -1, 406, 1000, 10},
        {"below the last row", 10, -1, 406, 10, 700},
        {"right of the eastern quarters", 40, 2, 406, 1000, 10},
        {"below the southern quarters", 40, 3, 406, 10, 700},
        // Column 20 and row 20 exist, but are not in view in the western and northern quarters.
        {"right of a western quarter", 40, 1, 406, 1000, 10},
        {"below a northern quarter", 40, 2, 406, 10, 700},
    };
    for (auto& c : cases) {
        clear(c.size);
        SCOPED_TRACE(c.what);
        pos_scroll = int16_t(c.quarter);
        cxBloco = int16_t(c.size == 40 ? 50 : 100);
        cyBloco = int16_t(c.size == 40 ? 35 : 70);
        construtor = int16_t(c.tool);
        blocox = -1;
        blocoy = 5;
        std::string before = status();
        click(c.px, c.py);
        int lots = 0;
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) lots += matriz[x][y] == 111;
        EXPECT_EQ(lots, 0);
        EXPECT_EQ(blocox, -1);
        EXPECT_EQ(blocoy, 5);
        EXPECT_EQ(status(), before);
        EXPECT_TRUE(hl_events().empty());
    }
}

// A window narrower than the blocks per side has blocks of no width: nothing is hit, and
// the click does not divide by zero.
TEST_F(Click, WindowWithEmptyBlocksIgnoresClicks) {
    cxBloco = 0;
    construtor = 406;
    click(0, 0);
    EXPECT_EQ(int(matriz[0][0]), 100);
}

TEST_F(Click, AcceptedClickRewritesTheStatusLineARefusedOneNeither) {
    construtor = 401;
    std::string before = status();
    click(250, 250);   // block (2, 3): a first road off the edges
    EXPECT_EQ(status(), before);
    EXPECT_EQ(hl_events().front(), "sound boing.wav");
    EXPECT_EQ(dinheiro, 1000.0f);
    click(50, 250);    // block (0, 3)
    EXPECT_EQ(int(matriz[0][3]), 101);
    EXPECT_EQ(status(), "Year 0 - Popularity 0.0% - D$ 950.00 - Pop.0 - Paving Stones Credit D$ 0.00");
    EXPECT_EQ(estx, 0);
    EXPECT_EQ(esty, 3);
}

// A refused click repaints nothing and leaves no block asked for: a window restored
// afterwards shows the whole map again, not the refused block alone.
TEST_F(Click, RefusedClickLeavesNoRedrawRequestBehind) {
    matriz[7][7] = 135;
    blocox = -1;
    pf_invalidate(hmae, nullptr, true);
    pf_update_window(hmae);
    const uint32_t trees = pixel(750, 525);
    ASSERT_NE(trees, pixel(950, 665));
    const struct {
        int tool, x, y;
    } refusals[] = {{401, 2, 3}, {411, 4, 4}, {407, 5, 5}, {408, 1, 1}};
    for (auto& r : refusals) {
        SCOPED_TRACE(r.tool);
        command(r.tool);
        hl_clear_events();
        click(r.x * 100 + 50, r.y * 70 + 35);
        ASSERT_EQ(hl_events().front(), "sound boing.wav");
        EXPECT_EQ(blocox, -1);
        hl_minimize(hmae);
        pump();
        hl_resize_client(hmae, 1000, 700);
        pump();
        EXPECT_EQ(pixel(750, 525), trees);
    }
}

// Each tool chosen from the menu reaches its own rule: a small city built click by click.
TEST_F(Click, EveryToolIsReachedThroughTheClick) {
    const struct {
        int tool, x, y, code;
    } steps[] = {
        {403, 0, 1, 104}, {403, 1, 1, 104}, {408, 0, 1, 109}, {408, 1, 1, 109}, {402, 2, 1, 103},
        {409, 2, 1, 101}, {410, 2, 1, 103}, {401, 3, 1, 101}, {408, 2, 1, 110}, {403, 3, 1, 104},
        {408, 3, 1, 109}, {407, 5, 1, 114}, {422, 1, 2, 116}, {424, 1, 0, 123}, {431, 0, 0, 136},
        {432, 0, 2, 137}, {425, 2, 0, 124}, {426, 2, 2, 125}, {435, 3, 0, 140}, {434, 3, 2, 139},
        {406, 5, 5, 111}, {421, 6, 6, 118}, {411, 7, 7, 100}, {411, 3, 1, 100},
    };
    matriz[5][0] = 126;
    matriz[4][2] = 138;
    matriz[7][7] = 135;
    for (auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.tool) + " at " + std::to_string(s.x) + "," + std::to_string(s.y));
        command(s.tool);
        hl_clear_events();
        click(s.x * 100 + 50, s.y * 70 + 35);
        EXPECT_EQ(int(matriz[s.x][s.y]), s.code);
        EXPECT_EQ(hl_events().size(), 1u) << (hl_events().empty() ? "" : hl_events().back());
    }
    EXPECT_EQ(int(bombas + escolas + pracas + creches + prefeitura + policias + hospitais + buses + portos), 9);
}

// A whole shopping center is repainted three blocks wide from its west piece; the pieces of
// a broken one are repainted each alone.
TEST_F(Click, ShoppingCenterDemolitionRepaintsWhatWent) {
    matriz[0][0] = 101;
    estx = esty = 0;
    matriz[2][4] = 129;
    matriz[3][4] = 130;
    matriz[4][4] = 131;
    construtor = 411;
    click(350, 300);   // the middle piece, block (3, 4)
    EXPECT_EQ(int(matriz[2][4]) + matriz[3][4] + matriz[4][4], 300);
    expect_rect(retang, 201, 281, 499, 349);

    matriz[6][4] = 130;   // a middle piece whose west piece is gone
    click(650, 300);
    EXPECT_EQ(int(matriz[6][4]), 100);
    expect_rect(retang, 601, 281, 699, 349);
}

// Roads built or demolished are walked again and the traffic restarts from the first car;
// power lines and paving stones change no link, so the walk is left as it was.
TEST_F(Click, RoadClicksRewalkTheNetworkAndRestartTheTraffic) {
    command(401);
    click(50, 35);     // (0, 0): the entrance
    EXPECT_EQ(ult_ordem, 1);
    click(150, 35);    // (1, 0)
    click(250, 35);    // (2, 0)
    EXPECT_EQ(ult_ordem, 3);
    EXPECT_TRUE(pf_timer_running(hmae, 1));
    EXPECT_EQ(perc_ordem, 0);
    EXPECT_EQ(perc_ant, -1);

    struct {
        int tool, x, y;
        bool walks;
    } steps[] = {
        {408, 0, 0, false}, {409, 1, 0, false}, {402, 1, 0, true}, {409, 1, 0, false},
        {410, 1, 0, false}, {403, 2, 0, true},  {411, 2, 0, true},
    };
    credito = 0;
    for (auto& s : steps) {
        SCOPED_TRACE(s.tool);
        command(s.tool);
        ult_ordem = 99;   // a walk puts back the true count
        perc_ordem = 7;
        click(s.x * 100 + 50, s.y * 70 + 35);
        EXPECT_EQ(ult_ordem == 99, !s.walks);
        EXPECT_EQ(perc_ordem, s.walks ? 0 : 7);
    }
    EXPECT_EQ(ult_ordem, 2);   // (2, 0) is gone
}

// A city without an entrance (possible only from a city file) is not walked: the demolished
// road is only repainted.
TEST_F(Click, RoadDemolitionWithoutAnEntranceRepaintsOnly) {
    matriz[3][3] = 101;
    estx = esty = -1;
    ult_ordem = 99;
    command(411);
    click(350, 245);
    EXPECT_EQ(int(matriz[3][3]), 100);
    EXPECT_EQ(ult_ordem, 99);
}

// What the player sees after a demolition: the three blocks of a whole shopping center turn
// to clear terrain at once; of a broken one only its own pieces do, and the shop beside stays.
TEST_F(Click, DemolishedShoppingCenterShowsClearTerrainWhereItStood) {
    auto centre = [](int x, int y) { return pixel(x * 100 + 50, y * 70 + 35); };
    matriz[2][4] = 129;
    matriz[3][4] = 130;
    matriz[4][4] = 131;
    matriz[6][4] = 119;
    matriz[7][4] = 130;
    matriz[8][4] = 131;
    blocox = -1;
    pf_invalidate(hmae, nullptr, true);
    pf_update_window(hmae);
    const uint32_t grass = centre(9, 9), shop = centre(6, 4);
    ASSERT_NE(centre(3, 4), grass);
    ASSERT_NE(shop, grass);
    command(411);
    click(450, 300);   // the east piece of the whole center
    for (int x = 2; x <= 4; ++x) EXPECT_EQ(centre(x, 4), grass) << "x " << x;
    click(850, 300);   // the east piece of the broken one
    EXPECT_EQ(centre(7, 4), grass);
    EXPECT_EQ(centre(8, 4), grass);
    EXPECT_EQ(centre(6, 4), shop);
    EXPECT_EQ(int(matriz[6][4]), 119);
}
