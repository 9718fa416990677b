// The pointer over the map follows the selected tool from the next mouse move on.
#include <gtest/gtest.h>
#include "map_test_city.h"
#include "platform/pointer.h"
#include "shell/pointers.h"

namespace {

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
