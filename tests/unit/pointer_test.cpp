// The pointer over the map follows the selected tool from the next mouse move on.
#include <gtest/gtest.h>
#include <vector>
#include "map_test_city.h"
#include "platform/headless/headless.h"
#include "platform/pointer.h"
#include "view/pointers.h"

namespace {

// Every pointer the game shows, with the main window's pixel (px, py) at each change.
struct pointer_log {
    std::vector<pf_pointer> formas;
    std::vector<uint32_t> no_ponto;
    int px = 0, py = 0;
    void watch() {
        hl_set_pointer_hook([this](pf_pointer p) {
            formas.push_back(p);
            no_ponto.push_back(pf_framebuffer(hmae)->at(px, py));
        });
    }
    ~pointer_log() { hl_set_pointer_hook(nullptr); }
};

struct Pointer : map_fixture {
    static void move() {
        pf_send_message(hmae, PF_MOUSEMOVE, 0, pf_pack(100, 100));
    }
    static int forma() { return pf_pointer_resource(pf_current_pointer()); }
};

TEST_F(Pointer, EveryToolHasItsShapeAndHotSpot) {
    struct caso { int ferramenta, recurso, hx, hy; };
    const caso casos[] = {
        {401, 815, 15, 15}, {402, 816, 15, 15}, {403, 817, 15, 15}, {407, 818, 15, 15}, {406, 819, 15, 15},
        {411, 820, 15, 15}, {408, 821, 15, 15}, {409, 822, 15, 15}, {410, 823, 15, 15}, {421, 824, 15, 15},
        {422, 825, 15, 15}, {424, 826, 15, 15}, {425, 827, 0, 0},   {426, 828, 15, 15}, {431, 829, 16, 15},
        {432, 830, 16, 15}, {434, 831, 17, 15}, {435, 832, 16, 15},
    };
    for (const caso& c : casos) {
        construtor = int16_t(c.ferramenta);
        move();
        EXPECT_EQ(c.recurso, forma()) << "tool " << c.ferramenta;
        EXPECT_EQ(cur_atual, pf_current_pointer()) << "tool " << c.ferramenta;
        int hx = -1, hy = -1;
        EXPECT_TRUE(pf_pointer_hot_spot(pf_current_pointer(), &hx, &hy));
        EXPECT_EQ(c.hx, hx) << "tool " << c.ferramenta;
        EXPECT_EQ(c.hy, hy) << "tool " << c.ferramenta;
    }
    construtor = 0;
    move();
    EXPECT_EQ(-PF_POINTER_ARROW, forma());
}

TEST_F(Pointer, AValueThatIsNoToolKeepsTheShape) {
    construtor = 422;
    move();
    ASSERT_EQ(825, forma());
    for (int v : {404, 437, -1, 999}) {
        construtor = int16_t(v);
        move();
        EXPECT_EQ(825, forma()) << v;
    }
}

TEST_F(Pointer, EachShapeIsLoadedOnceAndKeptAcrossMoves) {
    construtor = 422;
    move();
    pf_pointer escola = pf_current_pointer();
    construtor = 401;
    move();
    construtor = 422;
    move();
    move();
    EXPECT_EQ(escola, pf_current_pointer());
    EXPECT_EQ(825, forma());
}

// The hourglass covers the whole redraw, from before the first tile to after the last (the last
// block of the bottom row, watched at each change of pointer); a one-block redraw leaves the
// pointer alone.
TEST_F(Pointer, AWholeRedrawShowsTheHourglassWhileItDrawsTheTiles) {
    cidade(5, 503, 378);
    mostra();
    construtor = 422;
    move();
    pointer_log espiao;
    espiao.px = esq(4) + 50;
    espiao.py = topo(4) + 37;
    espiao.watch();
    redesenha_bloco(2, 2);
    EXPECT_TRUE(espiao.formas.empty());
    for (int x = 0; x < 5; ++x) matriz[x][4] = 116;
    redesenha_mapa();
    ASSERT_EQ(2u, espiao.formas.size());
    EXPECT_EQ(-PF_POINTER_HOURGLASS, pf_pointer_resource(espiao.formas[0]));
    EXPECT_EQ(-PF_POINTER_ARROW, pf_pointer_resource(espiao.formas[1]));
    EXPECT_EQ(uint32_t(PF_WHITE), espiao.no_ponto[0]);   // erased, not drawn yet
    EXPECT_EQ(cor_figura(218), espiao.no_ponto[1]);
}

TEST_F(Pointer, AWholeRedrawEndsOnTheArrowAndTheNextMoveBringsTheToolBack) {
    cidade(5, 503, 378);
    construtor = 422;
    move();
    mostra();
    EXPECT_EQ(-PF_POINTER_ARROW, forma());
    move();
    EXPECT_EQ(825, forma());
    // The game-over path drops the tool: the next move shows the arrow.
    construtor = 0;
    move();
    EXPECT_EQ(-PF_POINTER_ARROW, forma());
}

}  // namespace
