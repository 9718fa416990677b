// The scroll window of a 40 by 40 city: opening with "Scroll Bar", the quarter under a click,
// what the map shows, and what closing does.
#include <gtest/gtest.h>
#include "map_test_city.h"
#include "platform/menu.h"
#include "resources/ids.h"
#include "view/animation.h"
#include "view/scroll_window.h"

namespace {

// Drives the scroll window of a 40 by 40 city through menu commands, clicks and timer steps, and
// reads the outcome from pos_scroll, hScroll and pixels. Each quarter has its own building code in
// its top-left block, so the picture in the map's first block tells which quarter is shown. Tests
// build the city first, then open the window and pump messages before clicking, since the clicks
// go to hScroll.
struct Scroll : map_fixture {
    // A 40 by 40 city with a marker code at the top-left block of each quarter.
    void cidade_40() {
        cidade(40, 1000, 700, 1);
        matriz[0][0] = 116;
        matriz[20][0] = 123;
        matriz[0][20] = 124;
        matriz[20][20] = 125;
        mostra();
    }
    // The picture of the quarter at the top-left block of the map.
    static int quarto_no_mapa() {
        // Samples the middle of the first block. The pictures are the marker codes plus 102, as in
        // 116 + 102 = 218; another picture gives 0.
        uint32_t p = pixel(cxBloco / 2, cyBloco / 2);
        if (p == cor_figura(218)) return 1;
        if (p == cor_figura(225)) return 2;
        if (p == cor_figura(226)) return 3;
        if (p == cor_figura(227)) return 4;
        return 0;
    }
    static uint32_t figura_do_scroll() { return pf_framebuffer(hScroll)->at(5, 5); }
    static void clica(int x, int y) {
        pf_send_message(hScroll, PF_LBUTTONDOWN, 0, pf_pack(x, y));
        pump();
    }
};

TEST(ScrollQuarter, TheSquaresMeetAtThirtyThreePixels) {
    // Pixel 33 still belongs to the left or top square and 34 to the right or bottom one.
    const int casos[][3] = {{33, 33, 1}, {34, 33, 2}, {33, 34, 3}, {34, 34, 4}, {0, 0, 1}, {66, 0, 2}, {0, 66, 3}, {66, 66, 4}};
    for (auto& c : casos) EXPECT_EQ(c[2], quarto_no_ponto(c[0], c[1])) << c[0] << "," << c[1];
}

TEST_F(Scroll, ScrollBarOpensTheWindowOnTheTopLeftQuarter) {
    cidade_40();
    pf_enable_menu_item(menu(), CMD_SCROLL_BAR, PF_ITEM_ENABLED);
    // Starts from another quarter, so the 1 expected later must come from opening the window.
    pos_scroll = 3;
    command(CMD_SCROLL_BAR);
    ASSERT_NE(0u, hScroll);
    pf_rect r = pf_window_rect(hScroll);
    EXPECT_EQ(425, r.left);
    EXPECT_EQ(40, r.top);
    EXPECT_EQ(69, r.width());
    EXPECT_EQ(88, r.height());
    EXPECT_EQ("Scroll", pf_window_text(hScroll));
    EXPECT_EQ(hmae, pf_owner(hScroll));
    EXPECT_EQ(1, pos_scroll);
    EXPECT_TRUE(grayed(CMD_SCROLL_BAR));
    EXPECT_EQ(cor_figura(247), figura_do_scroll());
    EXPECT_EQ(1, quarto_no_mapa());
    // A second "Scroll Bar" opens no second window.
    pf_window primeiro = hScroll;
    command(CMD_SCROLL_BAR);
    EXPECT_EQ(primeiro, hScroll);
}

TEST_F(Scroll, AClickOnASquareShowsItsQuarterAndRunsTheTimerEvenWithoutRoads) {
    cidade_40();
    cria_scroll();
    pump();
    ASSERT_EQ(0, ult_ordem);
    // The last click repeats the quarter already shown, which must still start the timer.
    const int casos[][3] = {{34, 33, 2}, {33, 34, 3}, {50, 50, 4}, {33, 33, 1}, {33, 33, 1}};
    for (auto& c : casos) {
        // Stopped before each click, so a running timer can only come from that click.
        para_trafego();
        clica(c[0], c[1]);
        EXPECT_EQ(c[2], pos_scroll);
        EXPECT_EQ(c[2], quarto_no_mapa());
        // Quarters 1 to 4 use pictures 247 to 250.
        EXPECT_EQ(cor_figura(246 + c[2]), figura_do_scroll());
        EXPECT_TRUE(pf_timer_running(hmae, 1));
    }
}

TEST_F(Scroll, ClosingKeepsTheQuarterAndReopeningStartsAtTheTopLeft) {
    cidade_40();
    cria_scroll();
    pump();
    clica(50, 50);
    ASSERT_EQ(4, pos_scroll);
    pf_send_message(hScroll, PF_CLOSE, 0, 0);
    pump();
    EXPECT_EQ(0u, hScroll);
    EXPECT_FALSE(grayed(CMD_SCROLL_BAR));
    // Closing drops the window but not the view: the redraw below still uses quarter 4, and only
    // reopening goes back to 1.
    EXPECT_EQ(4, pos_scroll);
    redesenha_mapa();
    EXPECT_EQ(4, quarto_no_mapa());
    command(CMD_SCROLL_BAR);
    ASSERT_NE(0u, hScroll);
    EXPECT_EQ(1, pos_scroll);
    EXPECT_EQ(1, quarto_no_mapa());
    EXPECT_EQ(cor_figura(247), figura_do_scroll());
}

TEST_F(Scroll, TheShipMovesOnceAQuarterIsChosenAndShowsInABottomQuarter) {
    cidade(40, 1000, 700, 1);
    tem_mar = 1;
    for (int x = 0; x < 40; ++x) matriz[x][38] = matriz[x][39] = 138;
    posiciona_navio();
    mostra();
    cria_scroll();
    pump();
    clica(10, 10);
    for (int k = 0; k < 3; ++k) hl_advance(750);
    EXPECT_EQ(36, navio_posx);
    // Quarter 1 ends at row 19, so the ship on row 38 must appear nowhere on the screen.
    for (uint32_t p : screen().px) ASSERT_NE(cor_figura(244), p);
    clica(50, 50);   // bottom-right
    hl_advance(750);
    // Drawn at column 36, view column 16, row 38, view row 18.
    EXPECT_EQ(cor_figura(244), pixel(16 * cxBloco + cxBloco / 2, 18 * cyBloco + cyBloco / 2));
}

TEST_F(Scroll, ACityOfAnotherSizeClosesTheWindowAndGraysScrollBar) {
    cidade_40();
    cria_scroll();
    pump();
    ASSERT_NE(0u, hScroll);
    fecha_scroll();
    EXPECT_EQ(0u, hScroll);
    // Unlike closing by message, fecha_scroll leaves the command grayed.
    EXPECT_TRUE(grayed(CMD_SCROLL_BAR));
    // "Scroll Bar" does nothing for a smaller city.
    cidade(20, 1000, 700);
    // Called directly, so the refusal comes from the function and not from a grayed menu item.
    abre_scroll();
    EXPECT_EQ(0u, hScroll);
    EXPECT_EQ(-1, pos_scroll);
}

}  // namespace
