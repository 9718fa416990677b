// Drawing the map on the headless framebuffer: cells, grid lines, stretch, entrance arrow,
// red mark, one-block and shopping-center redraws, quarters, and the block under a point.
#include <gtest/gtest.h>
#include <cstdio>
#include "map_test_city.h"
#include "platform/pointer.h"

namespace {

constexpr uint32_t BRANCO = PF_WHITE, PRETO = PF_BLACK, VERMELHO = 0xFF0000;

struct MapRender : map_fixture {};

// 5 by 5 blocks of 100 by 75 pixels, with a strip of 3 pixels at the right and the bottom.
TEST_F(MapRender, EachTileFillsItsCellInsideAOnePixelWhiteMarginAndTheGridRunsOnlyBetweenBlocks) {
    cidade(5, 503, 378);
    mostra();
    ASSERT_EQ(100, cxBloco);
    ASSERT_EQ(75, cyBloco);
    const uint32_t terra = cor_figura(200);
    for (int u = 0; u < 5; ++u)
        for (int v = 0; v < 5; ++v) {
            int l = u * 100, t = v * 75;
            SCOPED_TRACE("block " + std::to_string(u) + "," + std::to_string(v));
            EXPECT_EQ(terra, pixel(l + 2, t + 2));
            EXPECT_EQ(terra, pixel(l + 99, t + 74));
            EXPECT_EQ(BRANCO, pixel(l + 1, t + 40));   // margin beside the line
            EXPECT_EQ(BRANCO, pixel(l + 50, t + 1));
            EXPECT_EQ(u ? PRETO : BRANCO, pixel(l, t + 40));   // no line at the map's west edge
            EXPECT_EQ(v ? PRETO : BRANCO, pixel(l + 50, t));   // nor at its north edge
        }
    // The strip at the right: white, crossed only by the horizontal lines, which run to the
    // screen's edge; likewise at the bottom.
    for (int x = 500; x < 503; ++x)
        for (int y = 0; y < 378; ++y) EXPECT_EQ(y % 75 == 0 && y > 0 && y < 375 ? PRETO : BRANCO, pixel(x, y)) << x << "," << y;
    for (int y = 375; y < 378; ++y)
        for (int x = 0; x < 500; ++x) EXPECT_EQ(x % 100 == 0 && x > 0 ? PRETO : BRANCO, pixel(x, y)) << x << "," << y;
    EXPECT_EQ(-1, blocox);
}

// Picture 201 in quarters: 36 columns into 98 pixels, 27 rows into 73, nearest neighbour.
TEST_F(MapRender, TilesAreStretchedFromTheWholePictureWithoutSmoothing) {
    cidade(5, 503, 378);
    matriz[1][1] = 101;
    mostra();
    int l = 102, t = 77;
    EXPECT_EQ(Q_NO, pixel(l, t));
    EXPECT_EQ(Q_NO, pixel(l + 48, t + 35));
    EXPECT_EQ(Q_NE, pixel(l + 49, t + 35));
    EXPECT_EQ(Q_SO, pixel(l + 48, t + 36));
    EXPECT_EQ(Q_SE, pixel(l + 49, t + 36));
    EXPECT_EQ(Q_SE, pixel(l + 97, t + 72));
    EXPECT_EQ(BRANCO, pixel(l - 1, t + 10));
}

TEST_F(MapRender, AResidentialBuildingShowsThePictureOfItsFloors) {
    const struct { int andares, codigo; } casos[] = {{0, 134}, {5, 134}, {6, 132}, {8, 132}, {9, 133}, {30, 133}};
    cidade(5, 503, 378);
    for (auto& c : casos) {
        matriz[2][2] = 113;
        andares[2][2] = uint8_t(c.andares);
        EXPECT_EQ(c.codigo, codigo_da_figura(2, 2)) << c.andares << " floors";
    }
    matriz[2][2] = 112;
    andares[2][2] = 9;
    EXPECT_EQ(112, codigo_da_figura(2, 2));
    matriz[2][2] = 113;
    mostra();
    EXPECT_EQ(cor_figura(239), meio(2, 2));
}

TEST_F(MapRender, TheEntranceArrowIsAndedOverItsTileAtAThirdByTwoThirdsOfTheCell) {
    cidade(5, 503, 378);
    estx = 0;
    esty = 2;
    matriz[0][2] = 104;
    mostra();
    const uint32_t road = cor_figura(204), arrow = road & COR_SETA_LESTE;
    // (100 - 2) x 0.31 = 30 pixels wide, (75 - 2) x 0.64 = 46 high, from (2, 152).
    int l = 2, t = 152;
    EXPECT_EQ(arrow, pixel(l, t));
    EXPECT_EQ(arrow, pixel(l + 27, t + 45));
    EXPECT_EQ(road, pixel(l + 28, t + 10));   // the picture's white column keeps the tile
    EXPECT_EQ(road, pixel(l + 30, t + 10));
    EXPECT_EQ(road, pixel(l + 5, t + 46));
    // Elsewhere on the west edge the arrow points east; on the north edge it points south.
    estx = 2;
    esty = 0;
    matriz[2][0] = 102;
    mostra();
    EXPECT_EQ(cor_figura(202) & COR_SETA_SUL, pixel(202, 2));
    EXPECT_EQ(cor_figura(204), pixel(2, 152));
}

TEST_F(MapRender, TheEntranceArrowAndTheRedMarkSurviveAOneBlockRedraw) {
    cidade(5, 303, 303);
    estx = 0;
    esty = 1;
    matriz[0][1] = 104;
    marcax = marcay = 3;
    mostra();
    uint32_t seta = pixel(2, 62), marca = pixel(182, 182);
    redesenha_bloco(2, 2);
    redesenha_bloco(3, 3);
    redesenha_bloco(0, 1);
    EXPECT_EQ(seta, pixel(2, 62));
    EXPECT_EQ(marca, pixel(182, 182));
    EXPECT_EQ(VERMELHO, marca);
}

// Square cells of 60 pixels, so that the diagonals run at 45 degrees.
TEST_F(MapRender, TheRedMarkCrossesTheMarkedBlockWithTwoPixelRedDiagonals) {
    cidade(5, 303, 303);
    marcax = 1;
    marcay = 1;
    mostra();
    const uint32_t terra = cor_figura(200);
    int l = 60, t = 60;
    for (int k = 0; k <= 55; ++k) {
        EXPECT_EQ(VERMELHO, pixel(l + 2 + k, t + 2 + k)) << k;
        EXPECT_EQ(VERMELHO, pixel(l + 1 + k, t + 2 + k)) << k;   // two pixels wide
        EXPECT_EQ(VERMELHO, pixel(l + 58 - k, t + 2 + k)) << k;
    }
    EXPECT_EQ(terra, pixel(l + 5 + 20, t + 2 + 20));   // three pixels off the diagonal
    EXPECT_EQ(terra, pixel(l + 30, t + 10));
    EXPECT_EQ(terra, pixel(l + 10, t + 30));
    EXPECT_EQ(terra, meio(2, 2));
    EXPECT_EQ(0u, vermelho);   // the pen is deleted after the draw
}

TEST_F(MapRender, ACodeWithoutAPictureLeavesItsCellWhite) {
    cidade(5, 503, 378);
    matriz[2][3] = 104;
    matriz[3][3] = 0;      // no such code
    matriz[4][3] = 150;
    std::remove((pictures + "/218.png").c_str());
    matriz[1][3] = 116;    // its picture is missing
    mostra();
    for (int x : {1, 3, 4})
        for (int dx = 2; dx < 100; dx += 7)
            for (int dy = 2; dy < 75; dy += 7) ASSERT_EQ(BRANCO, pixel(x * 100 + dx, 225 + dy)) << x;
    EXPECT_EQ(cor_figura(204), meio(2, 3));
    // A one-block redraw of such a block: the erase shows, not the last picture drawn.
    matriz[2][3] = 0;
    redesenha_bloco(2, 3);
    EXPECT_EQ(BRANCO, meio(2, 3));
    EXPECT_EQ(PRETO, pixel(200, 250));
}

TEST_F(MapRender, AOneBlockRedrawDrawsThatBlockAndKeepsTheGridAndItsNeighbours) {
    cidade(5, 503, 378);
    mostra();
    matriz[2][3] = 116;
    matriz[2][2] = 123;   // changed, but not asked for
    redesenha_bloco(2, 3);
    EXPECT_EQ(cor_figura(218), meio(2, 3));
    EXPECT_EQ(cor_figura(218), pixel(202, 227));
    EXPECT_EQ(cor_figura(218), pixel(299, 299));
    EXPECT_EQ(cor_figura(200), meio(2, 2));
    EXPECT_EQ(cor_figura(200), meio(1, 3));
    EXPECT_EQ(PRETO, pixel(200, 250));
    EXPECT_EQ(PRETO, pixel(300, 250));
    EXPECT_EQ(PRETO, pixel(250, 225));
    EXPECT_EQ(PRETO, pixel(250, 300));
    EXPECT_EQ(BRANCO, pixel(201, 250));
    EXPECT_EQ(-1, blocox);
}

TEST_F(MapRender, ADemolishedShoppingCenterShowsThreeBlocksOfTerrainWithTheLinesBetweenThem) {
    cidade(5, 503, 378);
    matriz[1][2] = 129;
    matriz[2][2] = 130;
    matriz[3][2] = 131;
    mostra();
    ASSERT_EQ(cor_figura(236), meio(2, 2));
    for (int x = 1; x <= 3; ++x) matriz[x][2] = 100;
    demolir_shop = 2;
    blocox = 1;
    blocoy = 2;
    pf_rect a = retangulo_bloco(1, 2), b = retangulo_bloco(3, 2);
    pf_rect r{a.left, a.top, b.right, b.bottom};
    pf_invalidate(hmae, &r, true);
    pf_update_window(hmae);
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(cor_figura(200), meio(x, 2)) << x;
    for (int x : {100, 200, 300, 400}) EXPECT_EQ(PRETO, pixel(x, 185)) << x;
    EXPECT_EQ(0, demolir_shop);
    EXPECT_EQ(-1, blocox);
}

// A shopping center whose west piece stands on the map's west edge, whole or in a quarter: its
// three blocks are redrawn together, with the lines between them and none along the edge, which
// had none before.
TEST_F(MapRender, AShoppingCenterOnTheWestEdgeOfTheViewGetsNoLineAlongThatEdge) {
    struct caso { int tam, w, h, quarto, x, y; };
    const caso casos[] = {{5, 503, 378, -1, 0, 1}, {40, 1000, 700, 2, 20, 2}, {40, 1000, 700, 4, 20, 22}};
    for (const caso& c : casos) {
        SCOPED_TRACE("quarter " + std::to_string(c.quarto));
        cidade(c.tam, c.w, c.h, c.quarto);
        for (int k = 0; k < 3; ++k) matriz[c.x + k][c.y] = uint8_t(129 + k);
        matriz[c.x + 1][c.y + 1] = 116;   // a school below the middle piece
        mostra();
        const pf_image antes = screen();
        for (int k = 0; k < 3; ++k) matriz[c.x + k][c.y] = 100;
        demolir_shop = 3;
        blocox = int16_t(c.x);
        blocoy = int16_t(c.y);
        pf_rect a = retangulo_bloco(c.x, c.y), b = retangulo_bloco(c.x + 2, c.y);
        pf_rect r{a.left, a.top, b.right, b.bottom};
        pf_invalidate(hmae, &r, true);
        pf_update_window(hmae);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(cor_figura(200), meio(c.x + k, c.y)) << k;
        // Outside the three tile areas the screen is as it was: grid, west edge and the school.
        int l = esq(c.x), t = topo(c.y);
        int mudados = 0;
        for (int y = 0; y < antes.h; ++y)
            for (int x = 0; x < antes.w; ++x) {
                bool tile = y >= t + 2 && y < t + cyBloco && x >= l && x < l + 3 * cxBloco && (x - l) % cxBloco >= 2;
                if (!tile && antes.at(x, y) != pixel(x, y)) ++mudados;
            }
        EXPECT_EQ(0, mudados);
        EXPECT_EQ(BRANCO, pixel(0, t + 5));
        EXPECT_EQ(PRETO, pixel(cxBloco, t + 5));
        EXPECT_EQ(PRETO, pixel(2 * cxBloco, t + 5));
        EXPECT_EQ(PRETO, pixel(3 * cxBloco, t + 5));
        EXPECT_EQ(cor_figura(218), meio(c.x + 1, c.y + 1));
    }
}

// A 40 by 40 city shown by quarters in 1010 by 710 pixels: cells of 50 by 35 and a 10-pixel strip.
TEST_F(MapRender, EachQuarterShowsItsTwentyByTwentyBlocksAndNothingPastTheLastColumn) {
    const struct { int quarto, x, y; } casos[] = {{1, 0, 0}, {2, 20, 0}, {3, 0, 20}, {4, 20, 20}};
    for (auto& c : casos) {
        SCOPED_TRACE("quarter " + std::to_string(c.quarto));
        cidade(40, 1010, 710, c.quarto);
        ASSERT_EQ(50, cxBloco);
        ASSERT_EQ(35, cyBloco);
        matriz[c.x][c.y] = 116;
        matriz[c.x + 19][c.y + 19] = 123;
        matriz[c.x + 19][c.y] = 124;
        mostra();
        EXPECT_EQ(cor_figura(218), pixel(25, 17));
        EXPECT_EQ(cor_figura(225), pixel(19 * 50 + 25, 19 * 35 + 17));
        EXPECT_EQ(cor_figura(226), pixel(19 * 50 + 25, 17));
        for (int x = 1000; x < 1010; ++x)
            for (int y = 0; y < 710; y += 3) ASSERT_EQ(y % 35 == 0 && y > 0 && y < 700 ? PRETO : BRANCO, pixel(x, y)) << x << "," << y;
        for (int y = 700; y < 710; ++y)
            for (int x = 0; x < 1000; x += 3) ASSERT_EQ(x % 50 == 0 && x > 0 ? PRETO : BRANCO, pixel(x, y)) << x << "," << y;
    }
}

TEST_F(MapRender, TheBlockUnderAPointFollowsTheViewAndTheStripIsOutsideTheCity) {
    struct caso { int tam, w, h, quarto, px, py; bool dentro; int x, y; };
    const caso casos[] = {
        {5, 503, 378, -1, 0, 0, true, 0, 0},       {5, 503, 378, -1, 99, 74, true, 0, 0},
        {5, 503, 378, -1, 100, 75, true, 1, 1},    {5, 503, 378, -1, 499, 374, true, 4, 4},
        {5, 503, 378, -1, 500, 10, false, 0, 0},   {5, 503, 378, -1, 10, 375, false, 0, 0},
        {5, 503, 378, -1, -1, 10, false, 0, 0},    {40, 1010, 710, 1, 999, 699, true, 19, 19},
        {40, 1010, 710, 2, 0, 0, true, 20, 0},     {40, 1010, 710, 3, 0, 0, true, 0, 20},
        {40, 1010, 710, 4, 999, 699, true, 39, 39}, {40, 1010, 710, 4, 1000, 0, false, 0, 0},
        {40, 1010, 710, 4, 0, 700, false, 0, 0},   {40, 1000, 700, -1, 999, 679, true, 39, 39}, {40, 1000, 700, -1, 999, 680, false, 0, 0},
    };
    for (const caso& c : casos) {
        cidade(c.tam, c.w, c.h, c.quarto);
        int x = -7, y = -7;
        bool dentro = bloco_no_ponto(c.px, c.py, &x, &y);
        EXPECT_EQ(c.dentro, dentro) << "point " << c.px << "," << c.py << " quarter " << c.quarto;
        if (c.dentro && dentro) {
            EXPECT_EQ(c.x, x) << "point " << c.px << "," << c.py;
            EXPECT_EQ(c.y, y) << "point " << c.px << "," << c.py;
        }
    }
}

TEST_F(MapRender, TheOneBlockRectangleLeavesOutTheGridLineAndTheMargin) {
    cidade(5, 503, 378);
    pf_rect r = retangulo_bloco(2, 3);
    EXPECT_EQ(201, r.left);
    EXPECT_EQ(226, r.top);
    EXPECT_EQ(299, r.right);
    EXPECT_EQ(299, r.bottom);
    cidade(40, 1010, 710, 4);
    r = retangulo_bloco(21, 22);
    EXPECT_EQ(51, r.left);
    EXPECT_EQ(71, r.top);
    EXPECT_EQ(99, r.right);
    EXPECT_EQ(104, r.bottom);
}

TEST_F(MapRender, ABlockSizeOfZeroDrawsNothingAndFindsNoBlock) {
    cidade(40, 1000, 700);
    mostra();
    hl_minimize(hmae);
    pump();
    ASSERT_EQ(0, cxBloco);
    redesenha_mapa();
    redesenha_bloco(3, 3);
    pump();
    int x, y;
    EXPECT_FALSE(bloco_no_ponto(0, 0, &x, &y));
    EXPECT_FALSE(bloco_no_ponto(10, 10, &x, &y));
    EXPECT_EQ(-1, blocox);
    // One pixel per block: the cells have no room for a tile, and none is drawn.
    hl_resize_client(hmae, 60, 50);
    pump();
    ASSERT_EQ(1, cxBloco);
    redesenha_mapa();
    pump();
    for (uint32_t p : screen().px) ASSERT_NE(cor_figura(200), p);
    EXPECT_TRUE(bloco_no_ponto(39, 39, &x, &y));
    EXPECT_FALSE(bloco_no_ponto(40, 10, &x, &y));
}

TEST_F(MapRender, RedrawsKeepOnlyOnePictureLoadedAndEndWithTheArrow) {
    cidade(20, 1000, 700);
    for (int x = 0; x < 20; ++x) matriz[x][5] = uint8_t(100 + x);
    estx = 0;
    esty = 5;
    marcax = marcay = 4;
    mostra();
    int vivas = pf_pictures_loaded();
    for (int i = 0; i < 3; ++i) {
        redesenha_mapa();
        redesenha_bloco(3, 5);
    }
    EXPECT_EQ(vivas, pf_pictures_loaded());
    EXPECT_EQ(4, vivas);   // the two cars, the ship and obj
    EXPECT_EQ(-PF_POINTER_ARROW, pf_pointer_resource(pf_current_pointer()));
}

}  // namespace
