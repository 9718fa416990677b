// The traffic and ship animation: which blocks show a car or the ship after each tick of
// timer 1, the car picture for each road, and the phase rules.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "map_test_city.h"
#include "view/animation.h"

namespace {

// Checks the traffic and ship animation from the pixels it leaves on the headless screen and from
// the globals it shares with the map: the road walk (ordem, ult_ordem), the car phase perc_ordem
// and the ship's position. A test first builds a city with cidade(), lays roads or sea in matriz,
// and calls mostra(), which draws the map and leaves the walk built. Only then does it start timer
// 1, through reinicia_trafego() or pf_set_timer(), and advance the clock tick by tick. After a
// tick it compares block colours with the picture expected there.
struct Animation : map_fixture {
    // A west-east asphalt road along row 0 from the entrance at (0, 0), `n` blocks long.
    void estrada_em_linha(int n) {
        // The walk starts at the entrance, so with the road beginning there list position i is
        // block (i, 0).
        estx = esty = 0;
        for (int x = 0; x < n; ++x) matriz[x][0] = 104;
    }
    // List positions of the walk whose block shows the west-east car.
    std::string com_carro() {
        // Works only for walks made wholly of tile 104, whose plain colour is cor_figura(204). A
        // colour that is neither the bare road nor the road masked by the car is listed with "?",
        // so a badly wiped block fails the comparison too. Each entry ends in a space: cars at 0
        // and 6 give "0 6 ".
        std::string s;
        for (int i = 0; i < ult_ordem; ++i) {
            uint32_t p = meio(ordem[i].x, ordem[i].y);
            if (p == (cor_figura(204) & COR_CARRO_H)) s += std::to_string(i) + " ";
            else if (p != cor_figura(204)) s += "?" + std::to_string(i) + " ";
        }
        return s;
    }
    // 750 ms is the timer's own interval, so one call makes it fire once.
    static void tick() { hl_advance(750); }
};

TEST_F(Animation, OneCarRunsThroughAWalkOfFourBlocksAndStartsAgain) {
    cidade(5, 503, 378);
    estrada_em_linha(4);
    mostra();
    reinicia_trafego();
    ASSERT_TRUE(pf_timer_running(hmae, 1));
    // A walk shorter than the six-block spacing carries one car, and the phase wraps at the walk's
    // end: tick 5 is back at block 0.
    const char* esperado[] = {"0 ", "1 ", "2 ", "3 ", "0 ", "1 ", "2 ", "3 ", "0 "};
    for (int k = 0; k < 9; ++k) {
        tick();
        EXPECT_EQ(esperado[k], com_carro()) << "tick " << k + 1;
    }
}

TEST_F(Animation, CarsOfAThirteenBlockWalkStandSixApartAndTheLastOneIsWipedAtTheEnd) {
    cidade(20, 1000, 700);
    estrada_em_linha(13);
    mostra();
    reinicia_trafego();
    // Blocks whose position modulo 6 equals the phase hold a car. Phase 0 gives 0, 6 and 12; at
    // phase 1 the third car would stand at 13, past the last block, so block 12 must be wiped with
    // nothing drawn in its place.
    const char* esperado[] = {"0 6 12 ", "1 7 ", "2 8 ", "3 9 ", "4 10 ", "5 11 ", "0 6 12 ", "1 7 "};
    for (int k = 0; k < 8; ++k) {
        tick();
        EXPECT_EQ(esperado[k], com_carro()) << "tick " << k + 1;
        EXPECT_EQ(-1, blocox) << "tick " << k + 1;
    }
}

TEST_F(Animation, WithoutRoadsThePhaseStaysAtZeroAndNothingIsDrawn) {
    cidade(5, 503, 378);
    mostra();
    pf_image antes = screen();
    // Started directly, because reinicia_trafego() leaves the timer off when there is no road.
    pf_set_timer(hmae, 1, 750);
    for (int k = 0; k < 20; ++k) tick();
    EXPECT_EQ(0, perc_ordem);
    EXPECT_TRUE(antes.px == screen().px);
}

TEST_F(Animation, TheCarPictureFollowsTheRoadAndPavingStonesFollowTheirNeighbours) {
    struct caso { const char* nome; int codigo; bool oeste, leste, norte, sul; int x; char carro; };
    const caso casos[] = {
        {"paving stones between west and east roads", 103, true, true, false, false, 2, 'h'},
        {"paving stones with a road to the north too", 103, true, true, true, false, 2, 'v'},
        {"paving stones with a road to the west only", 103, true, false, false, false, 2, 'h'},
        {"paving stones with a road to the south only", 103, false, false, false, true, 2, 'v'},
        {"paving stones alone", 103, false, false, false, false, 2, 'v'},
        {"paving stones on the west edge, road to the east", 103, false, true, false, false, 0, 'h'},
        {"powered paving stones between west and east", 110, true, true, false, false, 2, 'h'},
        {"powered paving stones between north and south", 110, false, false, true, true, 2, 'v'},
        {"non paved west-east", 101, false, false, true, true, 2, 'h'},
        {"asphalt west-east", 104, false, false, false, false, 2, 'h'},
        {"powered non paved west-east", 106, false, false, false, false, 2, 'h'},
        {"powered asphalt west-east", 109, false, false, false, false, 2, 'h'},
        {"non paved north-south", 102, true, true, false, false, 2, 'v'},
        {"asphalt north-south", 105, false, false, false, false, 2, 'v'},
        {"powered non paved north-south", 107, false, false, false, false, 2, 'v'},
        {"powered asphalt north-south", 108, false, false, false, false, 2, 'v'},
        {"not a road: the previous car", 100, false, false, false, false, 2, 'p'},
        {"a building: the previous car", 116, true, true, false, false, 2, 'p'},
    };
    // Handed in as the previous car; getting it back shows that a tile which is no road leaves the
    // choice unchanged.
    const pf_picture anterior = 999;
    for (const caso& c : casos) {
        cidade(5, 503, 378);
        int x = c.x, y = 2;
        matriz[x][y] = uint8_t(c.codigo);
        // The x > 0 test keeps the index inside matriz for the row on the west edge.
        if (c.oeste && x > 0) matriz[x - 1][y] = 101;
        if (c.leste) matriz[x + 1][y] = 101;
        if (c.norte) matriz[x][y - 1] = 102;
        if (c.sul) matriz[x][y + 1] = 102;
        pf_picture p = carro_do_bloco(x, y, anterior);
        char carro = p == hcarroh ? 'h' : p == hcarrov ? 'v' : p == anterior ? 'p' : '?';
        EXPECT_EQ(c.carro, carro) << c.nome;
    }
}

TEST_F(Animation, TheShipCrossesItsRowWestwardsAndComesBackAtTheEastEnd) {
    cidade(5, 503, 378);
    tem_mar = 1;
    for (int x = 0; x < 5; ++x) matriz[x][4] = 138;
    posiciona_navio();
    ASSERT_EQ(4, navio_posx);
    ASSERT_EQ(4, navio_posy);
    ASSERT_EQ(-1, navio_antx);
    mostra();
    pf_set_timer(hmae, 1, 750);   // the ship needs no roads, only the timer
    // The first tick draws the ship where it was placed, at 4, and moves it afterwards; after
    // column 0 it returns to 4.
    const int esperado[] = {4, 3, 2, 1, 0, 4, 3};
    for (int k = 0; k < 7; ++k) {
        tick();
        std::string linha;
        for (int x = 0; x < 5; ++x) {
            uint32_t p = meio(x, 4);
            linha += p == cor_figura(244) ? 'N' : p == cor_figura(243) ? '~' : '?';
        }
        // Exactly one block may show the ship; the others must be back to plain sea, which proves
        // that its last place was wiped.
        std::string ideal(5, '~');
        ideal[size_t(esperado[k])] = 'N';
        EXPECT_EQ(ideal, linha) << "tick " << k + 1;
    }
}

TEST_F(Animation, ShipRowsByCitySize) {
    // The row is the last one up to size 20, but the last but one for 40: 38, not 39.
    const int casos[][2] = {{5, 4}, {10, 9}, {16, 15}, {20, 19}, {40, 38}};
    for (auto& c : casos) EXPECT_EQ(c[1], linha_do_navio(c[0])) << c[0];
}

// A 40 by 40 city shown whole animates only its top-left 20 by 20 blocks.
TEST_F(Animation, AFortyCityShownWholeAnimatesOnlyItsTopLeftQuarter) {
    cidade(40, 1000, 700);
    estrada_em_linha(40);
    tem_mar = 1;
    posiciona_navio();
    mostra();
    reinicia_trafego();
    tick();
    // The walk has cars up to position 36, but those from 24 on lie beyond column 19 and are not
    // drawn.
    EXPECT_EQ("0 6 12 18 ", com_carro());
    for (uint32_t p : screen().px) ASSERT_NE(cor_figura(244), p);
    EXPECT_EQ(38, navio_posx);   // it moves all the same
}

// A 40 by 40 city shown by quarters: an L of road along row 0 and down column 39 (79 walk
// blocks). Each tick the cars of the quarter shown stand, and are wiped, at their place in the
// view; the cars of the other quarters are skipped.
TEST_F(Animation, InAQuarterItsCarsAreDrawnAndWipedAtTheirPlaceInTheView) {
    for (int quarto = 1; quarto <= 4; ++quarto) {
        SCOPED_TRACE("quarter " + std::to_string(quarto));
        cidade(40, 1000, 700, quarto);
        estx = esty = 0;
        for (int x = 0; x < 40; ++x) matriz[x][0] = 104;
        for (int y = 1; y < 40; ++y) matriz[39][y] = 105;
        mostra();
        // 40 blocks along row 0 plus 39 down the column, as the corner (39, 0) counts once.
        ASSERT_EQ(79, ult_ordem);
        reinicia_trafego();
        const int c0 = vista_atual().coluna, l0 = vista_atual().linha;
        for (int k = 0; k < 8; ++k) {
            // Read before the tick, which draws the cars of the current phase and then advances
            // it.
            int fase = perc_ordem;
            tick();
            std::string visto, esperado;
            for (int i = 0; i < ult_ordem; ++i) {
                int x = ordem[i].x, y = ordem[i].y;
                if (x < c0 || x >= c0 + 20 || y < l0 || y >= l0 + 20) continue;
                uint32_t p = meio(x, y), via = cor_figura(matriz[x][y] == 104 ? 204 : 205);
                uint32_t carro = via & (matriz[x][y] == 104 ? COR_CARRO_H : COR_CARRO_V);
                visto += p == carro ? 'C' : p == via ? '.' : '?';
                // The position counts along the whole walk, not within the view. Block (39, 20) is
                // position 59, so it holds a car at phase 5.
                esperado += i % 6 == fase ? 'C' : '.';
            }
            EXPECT_EQ(esperado, visto) << "tick " << k + 1;
            // Nothing of the traffic off the road: every other cell keeps its terrain.
            int terra = 0;
            // Samples the centre of each 50 by 35 pixel cell, 20 by 20 of them in the 1000 by 700
            // view. A quarter showing 39 road blocks must keep 361 cells of terrain, and one
            // without road all 400.
            for (int u = 0; u < 20; ++u)
                for (int v = 0; v < 20; ++v) terra += pixel(u * 50 + 25, v * 35 + 17) == cor_figura(200);
            EXPECT_EQ(400 - int(esperado.size()), terra) << "tick " << k + 1;
        }
    }
}

TEST_F(Animation, TicksBeforeAnyCityOrWithBlocksOfNoSizeDrawNothing) {
    blocox = -2;
    pf_image antes = screen();
    // Gives the tick a walk to go through, so that an empty list is not the reason why nothing is
    // drawn.
    ult_ordem = 3;
    animacao_tick();
    EXPECT_TRUE(antes.px == screen().px);
    cidade(5, 503, 378);
    estrada_em_linha(4);
    mostra();
    hl_minimize(hmae);
    pump();
    reinicia_trafego();
    for (int k = 0; k < 5; ++k) tick();
    EXPECT_EQ(-1, blocox);
}

TEST_F(Animation, StoppingAndRestartingTheTraffic) {
    cidade(5, 503, 378);
    mostra();
    reinicia_trafego();   // no roads: the timer stays off
    EXPECT_FALSE(pf_timer_running(hmae, 1));
    estrada_em_linha(2);
    // The road was laid after mostra(), so the walk has to be rebuilt before the restart can find
    // it.
    refaz_percurso();
    // A phase other than 0, so that the check below shows the restart resetting it.
    perc_ordem = 1;
    reinicia_trafego();
    EXPECT_TRUE(pf_timer_running(hmae, 1));
    EXPECT_EQ(0, perc_ordem);
    EXPECT_EQ(-1, perc_ant);
    para_trafego();
    EXPECT_FALSE(pf_timer_running(hmae, 1));
}

}  // namespace
