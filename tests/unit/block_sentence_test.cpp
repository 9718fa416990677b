// What a screen reader hears of the map: each block's sentence, the table of the view with the
// keyboard cursor as its focused cell, and the news of a tool applied from the keyboard.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "model/road_walk.h"
#include "model/tile_catalogue.h"
#include "platform/access.h"
#include "resources/ids.h"
#include "view/block_sentence.h"
#include "view/map_view.h"
#include "view/scroll_window.h"

namespace {

// A new 10x10 city of clear terrain, D$1000 in cash, with a small network: the entrance at
// (0, 1), powered asphalt, then paving stones, a powered non-paved road and asphalt eastwards;
// two roads the walk cannot reach at (6, 6) and (8, 8).
struct BlockSentence : game_fixture {
    void SetUp() override {
        game_fixture::SetUp();
        command(CMD_CITY_10);
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) {
                matriz[x][y] = TILE_CLEAR_TERRAIN;
                pop[x][y] = 0;
                taxas[x][y] = 0.0f;
                andares[x][y] = 0;
                vida_util[x][y] = 0;
            }
        dinheiro = 1000.0f;
        marcax = marcay = -1;
        estx = 0;
        esty = 1;
        matriz[0][1] = TILE_POWERED_ASPHALT_WE;
        matriz[1][1] = TILE_PAVING_STONE;
        matriz[2][1] = TILE_POWERED_NON_PAVED_WE;
        matriz[3][1] = TILE_ASPHALT_WE;
        matriz[6][6] = TILE_POWERED_PAVING_STONE;
        matriz[8][8] = TILE_NON_PAVED_NS;
        refaz_percurso();
        redesenha_mapa();
    }
    static void put(int x, int y, int code, int units = 0, float rate = 0.0f, int floors = 0, int life = 0) {
        matriz[x][y] = uint8_t(code);
        pop[x][y] = uint8_t(units);
        taxas[x][y] = rate;
        andares[x][y] = uint8_t(floors);
        vida_util[x][y] = uint8_t(life);
    }
    static void key(int k) {
        pf_send_message(hmae, PF_KEYDOWN, uintptr_t(k), 0);
        pump();
    }
};

TEST_F(BlockSentence, EachBlockIsSaidWithItsFiguresPowerAndLink) {
    put(0, 0, TILE_HOUSE, 12, 0.30f, 0, 7);
    put(1, 0, TILE_RESIDENTIAL_BUILDING, 20, 0.65f, 5, 12);
    put(7, 0, TILE_HOUSE, 1, 0.5f, 0, 4);
    put(8, 0, TILE_RESIDENTIAL_BUILDING, 1, 0.5f, 3, 6);
    put(3, 2, TILE_SHOP, 0, 16.0f, 0, 12);
    put(5, 0, TILE_OFFICE_BUILDING, 3, 1.7f, 2, 14);
    put(4, 4, TILE_SHOPPING_WEST, 0, 50.0f, 0, 9);
    put(5, 4, TILE_SHOPPING_MIDDLE, 0, 0.0f, 0, 8);
    put(6, 4, TILE_SHOPPING_EAST, 0, 0.0f, 0, 7);
    put(7, 6, TILE_PUBLIC_SCHOOL);
    put(2, 0, TILE_RESIDENTIAL_LOT);
    put(2, 2, TILE_COMMERCIAL_LOT);
    put(9, 9, TILE_LAKE);
    put(9, 8, TILE_SEA);
    put(8, 9, TILE_TREES);
    put(9, 0, TILE_BUILDING_TALL_PICTURE);   // never in a sound city: a damaged file's
    marcax = 5;
    marcay = 5;
    refaz_percurso();
    const struct {
        int x, y;
        const char* sentence;
    } cases[] = {
        {0, 1, "Asphalt road, powered, linked to the entrance. The city's entrance."},
        {1, 1, "Paving stone road, not powered, linked to the entrance."},
        {2, 1, "Non-paved road, powered, linked to the entrance."},
        {3, 1, "Asphalt road, not powered, linked to the entrance."},
        {6, 6, "Paving stone road, powered, not linked to the entrance."},
        {8, 8, "Non-paved road, not powered, not linked to the entrance."},
        {0, 0, "House, 12 inhabitants, tax D$ 3.60, 7 years of life left. Powered, linked to the entrance."},
        {1, 0, "Residential building, 5 floors, 20 inhabitants, tax D$ 13.00, 12 years of life left. "
               "Not powered, linked to the entrance."},
        // English says "inhabitants" for one as well, as the game always has.
        {7, 0, "House, 1 inhabitants, tax D$ 0.50, 4 years of life left. Not powered, not linked to the entrance."},
        {8, 0, "Residential building, 3 floors, 1 inhabitants, tax D$ 0.50, 6 years of life left. "
               "Not powered, not linked to the entrance."},
        {2, 0, "Residential lot. Powered, linked to the entrance."},
        {3, 2, "Shop, tax D$ 16.00, 12 years of life left. Not powered, linked to the entrance."},
        {2, 2, "Commercial lot. Powered, linked to the entrance."},
        {5, 0, "Office building, 2 floors, tax D$ 5.10, 14 years of life left. Not powered, not linked to the entrance."},
        // The center's tax is kept on its west block and said on each of its three.
        {4, 4, "Shopping center, west part, tax D$ 50.00, 9 years of life left. Not powered, not linked to the entrance."},
        {5, 4, "Shopping center, middle part, tax D$ 50.00, 8 years of life left. Not powered, not linked to the entrance."},
        {6, 4, "Shopping center, east part, tax D$ 50.00, 7 years of life left. Not powered, not linked to the entrance."},
        {7, 6, "Public school. Powered, not linked to the entrance."},
        {9, 9, "Lake."},
        {9, 8, "Sea."},
        {8, 9, "Trees."},
        {4, 0, "Clear terrain."},
        {5, 5, "Clear terrain. Marked with a red cross."},
        {9, 0, "Unknown block 133."},
        // Outside the city there is nothing to say.
        {10, 0, ""},
        {0, -1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(frase_do_bloco(c.x, c.y), c.sentence) << "block " << c.x << " " << c.y;
}

TEST_F(BlockSentence, TheMapIsATableOfTheViewWithTheCursorAsItsFocusedCell) {
    pf_grid g = pf_grid_of(hmae);
    EXPECT_EQ(g.rows, 10);
    EXPECT_EQ(g.columns, 10);
    EXPECT_EQ(g.cell_w, 100);
    EXPECT_EQ(g.cell_h, 70);
    EXPECT_EQ(g.focus_row, -1) << "no cursor before the first arrow key";
    EXPECT_EQ(pf_grid_title(hmae), "Map");
    // Rows are the view's rows, columns its columns.
    EXPECT_EQ(pf_grid_cell_name(hmae, 1, 0), "Asphalt road, powered, linked to the entrance. The city's entrance.");
    EXPECT_EQ(pf_grid_cell_name(hmae, 1, 3), "Asphalt road, not powered, linked to the entrance.");
    EXPECT_EQ(pf_grid_cell_name(hmae, 10, 0), "");
    key(PF_KEY_DOWN);   // shows the cursor on the top-left block
    key(PF_KEY_DOWN);
    key(PF_KEY_RIGHT);
    g = pf_grid_of(hmae);
    EXPECT_EQ(g.focus_row, 1);
    EXPECT_EQ(g.focus_column, 1);
    key(PF_KEY_ESCAPE);
    EXPECT_EQ(pf_grid_of(hmae).focus_row, -1) << "a hidden cursor has no cell";

    // A 40x40 city shows a quarter: its cells are the blocks of that quarter.
    command(CMD_CITY_40);
    command(CMD_SCROLL_BAR);
    escolhe_quarto(4);
    matriz[20][21] = TILE_LAKE;
    g = pf_grid_of(hmae);
    EXPECT_EQ(g.rows, 20);
    EXPECT_EQ(g.columns, 20);
    EXPECT_EQ(pf_grid_cell_name(hmae, 1, 0), "Lake.");
}

TEST_F(BlockSentence, AToolAppliedFromTheKeyboardSaysWhatItMadeAndTheCashLeft) {
    command(CMD_ASPHALT);
    key(PF_KEY_DOWN);
    key(PF_KEY_DOWN);
    key(PF_KEY_DOWN);
    key(PF_KEY_RIGHT);   // (1, 2), under the paving stones
    key(PF_KEY_RETURN);
    ASSERT_EQ(hl_announcements().size(), 1u);
    EXPECT_EQ(hl_announcements().back(), "Asphalt road, not powered, linked to the entrance. Cash: D$ 960.00.");
    // A refusal says itself in its message box: nothing more is announced.
    key(PF_KEY_RIGHT);
    key(PF_KEY_RIGHT);
    key(PF_KEY_RIGHT);
    key(PF_KEY_DOWN);    // (4, 3): no road beside it
    key(PF_KEY_RETURN);
    EXPECT_EQ(hl_announcements().size(), 1u);
    EXPECT_EQ(dinheiro, 960.0f);
}

}  // namespace
