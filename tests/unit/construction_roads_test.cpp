// Roads, paving and power lines: the code each tool leaves, its price, its sound and its refusals.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "construction/rules.h"
#include "game_fixture.h"

namespace {

// Drives constroi_estrada, the two paving stone functions and constroi_luz, mostly through tables.
// Each case empties the city with fresh(), lays its blocks with lay(), makes one call and compares
// the block code, the cash, the events and the block's vida_util; the paving cases compare the
// credit as well. The order matters, because fresh() wipes both the map and the credit that a case
// sets up. A few separate tests follow state across several calls or set up a global that the
// tables leave alone.
struct cell {
    int x, y, code;
};

// Every refusal in these tests opens with this sound, unlike the buildings, where the second City
// Hall has its own.
const char kBoing[] = "sound boing.wav";
std::string box(const std::string& text) { return "message \"TerraCidadela\" \"" + text + "\" ok"; }

// A 5x5 city of clear terrain with D$1000 and no credit; tests lay their own blocks.
struct Roads : game_fixture {
    void SetUp() override {
        game_fixture::SetUp();
        fresh();
    }
    // Back to the empty city (each case of a table starts from it).
    static void fresh() {
        TAMX = 5;
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) {
                matriz[x][y] = 100;
                pop[x][y] = 0;
                // A marker value. The tools write 10 or 20 here, so a 7 found afterwards proves
                // that the call did not touch the block's life.
                vida_util[x][y] = 7;
            }
        // No entrance yet. The first road accepted by constroi_estrada fills these in.
        estx = esty = -1;
        dinheiro = 1000.0f;
        credito = 0.0f;
        bombas = 0;
        hl_clear_events();
    }
    // Writes block codes only. The entrance and the building counters do not follow, so a test
    // that lays a pump must set bombas itself.
    static void lay(const std::vector<cell>& cells) {
        for (const cell& c : cells) matriz[c.x][c.y] = uint8_t(c.code);
    }
    static std::vector<std::string> events() { return hl_events(); }
    static std::vector<std::string> refusal(const std::string& text) { return {kBoing, box(text), "answer ok"}; }
};

// Shared by the three road tools: whichever is used for the first road, an inland block gets this
// same text.
const char kEdge[] =
    "Build roads on the north or west edge, in order of connecting your city with a neighbouring city.";

// One call of constroi_estrada: the blocks laid beforehand, the block clicked and what must be
// true afterwards. Blocks not listed are clear terrain.
struct road_case {
    const char* what;
    int tool;
    std::vector<cell> before;
    int x, y;
    int code;            // what the block holds afterwards
    float price;         // D$ taken (0 on refusals)
    // Also decides which half of the checks runs: a null text means that the call must return
    // true.
    const char* refusal; // nullptr when accepted
};

// Codes 101 and 102 are the non-paved road running east-west and north-south, 104 and 105 the same
// for asphalt; 103, paving stones, has no direction. A first road costs D$40 more than one on
// clear terrain: 50 against 10, 60 against 20, 80 against 40. Over an existing road, paving stones
// and asphalt cost 10 less than on clear terrain, while 401 stays at 10. In the corner, which is
// on both edges, the west edge wins and gives 101. Cases with a road already laid pay the later
// price although estx is still -1, so the map decides which road is first.
const std::vector<road_case> road_cases = {
    // The first road: on the west or north edge whatever the block held.
    {"first 401 on the west edge", 401, {}, 0, 2, 101, 50, nullptr},
    {"first 401 on the north edge", 401, {}, 2, 0, 102, 50, nullptr},
    {"first 401 in the corner", 401, {}, 0, 0, 101, 50, nullptr},
    {"first 401 over a lake", 401, {{3, 0, 126}}, 3, 0, 102, 50, nullptr},
    {"first 401 over trees", 401, {{0, 4, 135}}, 0, 4, 101, 50, nullptr},
    {"first 402", 402, {}, 0, 3, 103, 60, nullptr},
    {"first 403 on the west edge", 403, {}, 0, 3, 104, 80, nullptr},
    {"first 403 on the north edge", 403, {}, 3, 0, 105, 80, nullptr},
    {"first 401 inland", 401, {}, 2, 2, 100, 0, kEdge},
    {"first 402 inland", 402, {}, 1, 1, 100, 0, kEdge},
    {"first 403 inland", 403, {}, 4, 4, 100, 0, kEdge},
    // The direction rule: east-west only with a road west or east and none south or north.
    {"401 with a road west", 401, {{0, 2, 101}}, 1, 2, 101, 10, nullptr},
    {"401 with roads west and east", 401, {{0, 2, 101}, {2, 2, 101}}, 1, 2, 101, 10, nullptr},
    {"401 with a road north", 401, {{1, 0, 102}}, 1, 1, 102, 10, nullptr},
    {"401 with a road south", 401, {{0, 2, 102}}, 0, 1, 102, 10, nullptr},
    {"401 with roads west and south", 401, {{0, 2, 101}, {1, 3, 102}}, 1, 2, 102, 10, nullptr},
    {"401 next to a road only at a corner", 401, {{0, 2, 101}}, 1, 3, 100, 0, "Build roads next to other road."},
    {"401 far from any road", 401, {{0, 2, 101}}, 3, 3, 100, 0, "Build roads next to other road."},
    {"401 on trees", 401, {{0, 2, 101}, {1, 2, 135}}, 1, 2, 135, 0, "Build roads on an empty area."},
    {"401 on a lot", 401, {{0, 2, 101}, {1, 2, 111}}, 1, 2, 111, 0, "Build roads on an empty area."},
    {"401 on the lone entrance", 401, {{0, 2, 103}}, 0, 2, 103, 0, "Build roads next to other road."},
    // Over a road: the kind changes, the power stays.
    {"401 over powered paving stones", 401, {{0, 2, 101}, {1, 2, 110}}, 1, 2, 106, 10, nullptr},
    {"401 over powered asphalt, road north", 401, {{1, 0, 102}, {1, 1, 109}}, 1, 1, 107, 10, nullptr},
    {"401 over asphalt", 401, {{0, 2, 101}, {1, 2, 105}}, 1, 2, 101, 10, nullptr},
    {"402 on clear terrain", 402, {{0, 2, 101}}, 1, 2, 103, 20, nullptr},
    {"402 over a powered road", 402, {{0, 2, 101}, {1, 2, 107}}, 1, 2, 110, 10, nullptr},
    {"402 over a non-paved road", 402, {{0, 2, 101}, {1, 2, 101}}, 1, 2, 103, 10, nullptr},
    {"402 on a house", 402, {{0, 2, 101}, {1, 2, 112}}, 1, 2, 112, 0,
     "Build roads with paving stones on an empty area."},
    {"402 far from any road", 402, {{0, 2, 101}}, 3, 3, 100, 0, "Build roads with paving stones next to other road."},
    {"403 on clear terrain, road west", 403, {{0, 2, 101}}, 1, 2, 104, 40, nullptr},
    {"403 on clear terrain, road north", 403, {{1, 0, 102}}, 1, 1, 105, 40, nullptr},
    {"403 over powered non-paved, road west", 403, {{0, 2, 101}, {1, 2, 106}}, 1, 2, 109, 30, nullptr},
    {"403 over powered non-paved, road north", 403, {{1, 0, 102}, {1, 1, 106}}, 1, 1, 108, 30, nullptr},
    {"403 over paving stones", 403, {{0, 2, 101}, {1, 2, 103}}, 1, 2, 104, 30, nullptr},
    {"403 on the sea", 403, {{0, 2, 101}, {1, 2, 138}}, 1, 2, 138, 0, "Asphalt an empty area."},
    {"403 far from any road", 403, {{0, 2, 101}}, 3, 3, 100, 0, "Asphalt a road next to other road."},
};

}  // namespace

TEST_F(Roads, RoadToolsLeaveTheirCodeChargeTheirPriceOrRefuseChangingNothing) {
    for (const road_case& c : road_cases) {
        fresh();
        SCOPED_TRACE(c.what);
        lay(c.before);
        // Kept to show that a refusal does not move the entrance.
        int16_t ex = estx, ey = esty;
        float before = dinheiro;
        bool accepted = constroi_estrada(c.tool, c.x, c.y);
        EXPECT_EQ(accepted, c.refusal == nullptr);
        EXPECT_EQ(int(matriz[c.x][c.y]), c.code);
        // A refusal leaves the cash exactly as it was, to the last bit.
        EXPECT_EQ(dinheiro, before - c.price);
        if (c.refusal) {
            EXPECT_EQ(events(), refusal(c.refusal));
            EXPECT_EQ(estx, ex);
            EXPECT_EQ(esty, ey);
            EXPECT_EQ(int(vida_util[c.x][c.y]), 7);
        } else {
            // A single event: an accepted road plays its sound and opens no message box.
            EXPECT_EQ(events(), std::vector<std::string>{"sound pop.wav"});
            int life = c.tool == 402 ? 10 : c.tool == 403 ? 20 : 7;   // 401 keeps the old life
            EXPECT_EQ(int(vida_util[c.x][c.y]), life);
        }
        // The neighbours never change.
        for (const cell& b : c.before) {
            // The built block may be among those laid beforehand; its new code was compared above,
            // so it is skipped here.
            if (b.x == c.x && b.y == c.y) continue;
            EXPECT_EQ(int(matriz[b.x][b.y]), b.code);
        }
    }
}

TEST_F(Roads, FirstRoadBecomesTheEntranceAndLaterRoadsDoNot) {
    ASSERT_TRUE(constroi_estrada(401, 3, 0));
    EXPECT_EQ(estx, 3);
    EXPECT_EQ(esty, 0);
    // Block (2, 0) is on the north edge as well, so it could have served as an entrance; the first
    // one must still stand.
    ASSERT_TRUE(constroi_estrada(401, 2, 0));
    ASSERT_TRUE(constroi_estrada(402, 2, 1));
    EXPECT_EQ(estx, 3);
    EXPECT_EQ(esty, 0);
    EXPECT_FLOAT_EQ(dinheiro, 1000 - 50 - 10 - 20);
}

TEST_F(Roads, FirstRoadOverAWaterPumpNoLongerCountsThePump) {
    // The pump stands in the corner, where a first road is accepted over whatever the block held.
    // Its counter must drop along with it, or the city would count a pump that is gone.
    lay({{0, 1, 126}, {0, 0, 114}});
    bombas = 1;
    ASSERT_TRUE(constroi_estrada(401, 0, 0));
    EXPECT_EQ(int(matriz[0][0]), 101);
    EXPECT_EQ(int(bombas), 0);
}

TEST_F(Roads, RoadToolsChargeEvenWhenTheCashGoesNegative) {
    lay({{0, 2, 101}});
    dinheiro = 3.0f;
    ASSERT_TRUE(constroi_estrada(403, 1, 2));
    // Asphalt on clear terrain beside a road costs 40, so 3 - 40 = -37.
    EXPECT_FLOAT_EQ(dinheiro, -37.0f);
}

// One call of either paving tool. Tool 409 takes the stones up for credit and 410 lays them from
// credit.
struct paving_case {
    const char* what;
    int tool;
    std::vector<cell> before;
    float credit;
    int x, y;
    int code;
    // The signs differ: cash_taken is subtracted from the cash, while credit_change is added to
    // the credit and is negative when stones are laid.
    float cash_taken, credit_change;
    const char* sound;     // accepted
    const char* refusal;   // nullptr when accepted
};

const char kRemove[] =
    "Remove the paving stones from a paved road to credit them as Paving Stones Credit. You can use this "
    "credit later on a non-paved road.";
const char kPut[] = "Put paving stones on an already built road.";
const char kNoCredit[] = "You have no Paving Stones Credit (paving stones stocked). ";

// Taking up a block costs D$1 and adds 5 to the credit; laying one costs D$5 and uses 5 of credit.
// The road left by 409 gets its direction from its neighbours: a road to the east alone gives 101,
// roads north and west give 102, and so does having no neighbour. Power survives both ways, so 110
// becomes 106 or 107, and powered asphalt 108 becomes 110. A credit of 4.99 is refused while
// exactly 5 is enough. Laying stones over 110 changes no code but is still charged.
const std::vector<paving_case> paving_cases = {
    {"409 on 110 with roads north and west", 409, {{1, 0, 102}, {0, 1, 101}, {1, 1, 110}}, 0, 1, 1, 107, 1, 5,
     "retirar.wav", nullptr},
    {"409 on 103 with a road east", 409, {{1, 1, 103}, {2, 1, 101}}, 0, 1, 1, 101, 1, 5, "retirar.wav", nullptr},
    {"409 on 110 with a road east", 409, {{1, 1, 110}, {2, 1, 101}}, 0, 1, 1, 106, 1, 5, "retirar.wav", nullptr},
    {"409 on 103 alone", 409, {{1, 1, 103}}, 0, 1, 1, 102, 1, 5, "retirar.wav", nullptr},
    {"409 on asphalt", 409, {{1, 1, 104}}, 0, 1, 1, 104, 0, 0, nullptr, kRemove},
    {"409 on clear terrain", 409, {}, 0, 1, 1, 100, 0, 0, nullptr, kRemove},
    {"410 on a non-paved road", 410, {{1, 1, 101}}, 5, 1, 1, 103, 5, -5, "pop.wav", nullptr},
    {"410 on asphalt", 410, {{1, 1, 105}}, 10, 1, 1, 103, 5, -5, "pop.wav", nullptr},
    {"410 on powered asphalt", 410, {{1, 1, 108}}, 10, 1, 1, 110, 5, -5, "pop.wav", nullptr},
    {"410 on powered paving stones", 410, {{1, 1, 110}}, 10, 1, 1, 110, 5, -5, "pop.wav", nullptr},
    {"410 without credit", 410, {{1, 1, 101}}, 0, 1, 1, 101, 0, 0, nullptr, kNoCredit},
    {"410 with less credit than one block", 410, {{1, 1, 101}}, 4.99f, 1, 1, 101, 0, 0, nullptr, kNoCredit},
    {"410 with a negative credit", 410, {{1, 1, 101}}, -5, 1, 1, 101, 0, 0, nullptr, kNoCredit},
    {"410 off a road comes before the credit", 410, {}, 0, 1, 1, 100, 0, 0, nullptr, kPut},
};

TEST_F(Roads, PavingStonesAreTakenUpForCreditAndPutBackFromIt) {
    for (const paving_case& c : paving_cases) {
        fresh();
        SCOPED_TRACE(c.what);
        lay(c.before);
        // Must follow fresh(), which sets the credit to 0.
        credito = c.credit;
        bool accepted = c.tool == 409 ? retira_paralelepipedos(c.x, c.y) : poe_paralelepipedos(c.x, c.y);
        EXPECT_EQ(accepted, c.refusal == nullptr);
        EXPECT_EQ(int(matriz[c.x][c.y]), c.code);
        EXPECT_EQ(dinheiro, 1000.0f - c.cash_taken);
        EXPECT_EQ(credito, c.credit + c.credit_change);
        if (c.refusal) {
            EXPECT_EQ(events(), refusal(c.refusal));
            EXPECT_EQ(int(vida_util[c.x][c.y]), 7);
        } else {
            EXPECT_EQ(events(), std::vector<std::string>{std::string("sound ") + c.sound});
            // Newly laid stones start with a life of 10, as with tool 402; taking them up leaves
            // the old value in place.
            EXPECT_EQ(int(vida_util[c.x][c.y]), c.tool == 410 ? 10 : 7);
        }
    }
}

TEST_F(Roads, OneBlockOfCreditPavesOneBlock) {
    lay({{0, 1, 101}, {1, 1, 101}});
    // Exactly the price of one block: the first call brings it to 0 and the second, on an equally
    // good road, must be refused for credit.
    credito = 5.0f;
    ASSERT_TRUE(poe_paralelepipedos(0, 1));
    EXPECT_EQ(credito, 0.0f);
    // Drops the sound of the accepted call, so that the next comparison sees the refusal alone.
    hl_clear_events();
    EXPECT_FALSE(poe_paralelepipedos(1, 1));
    EXPECT_EQ(events(), refusal(kNoCredit));
}

// One call of constroi_luz. There is no price column because every accepted line costs the same.
struct power_case {
    const char* what;
    std::vector<cell> before;
    int x, y;
    int code;
    const char* refusal;
};

// Applies only while no block has power; once one does, the other text takes over, even on the
// edge.
const char kPowerEdge[] =
    "Build power lines on the north or west edge, in order of connecting your power lines with a "
    "neighbouring city power lines.";
const char kPowerNext[] = "Build power lines next to a road with power lines.";

// Power keeps the kind and direction of the road: 101 becomes 106, 102 becomes 107, 103 becomes
// 110, 104 becomes 109 and 105 becomes 108, so the new code is not a fixed step from the old one.
// A powered block does not count as its own neighbour, which is why the only powered block is
// refused. One that has another powered block beside it is accepted and charged again with its
// code unchanged.
const std::vector<power_case> power_cases = {
    {"first line on a west-edge 101", {{0, 2, 101}}, 0, 2, 106, nullptr},
    {"first line on a north-edge 102", {{2, 0, 102}}, 2, 0, 107, nullptr},
    {"first line on 103", {{0, 2, 103}}, 0, 2, 110, nullptr},
    {"first line on 104", {{0, 2, 104}}, 0, 2, 109, nullptr},
    {"first line on 105", {{2, 0, 105}}, 2, 0, 108, nullptr},
    {"first line inland", {{0, 2, 101}, {1, 2, 101}}, 1, 2, 101, kPowerEdge},
    {"next to a powered road", {{0, 2, 106}, {1, 2, 104}}, 1, 2, 109, nullptr},
    {"on the edge away from the power", {{0, 2, 106}, {0, 4, 101}}, 0, 4, 101, kPowerNext},
    {"touching the power only at a corner", {{0, 2, 106}, {1, 3, 102}}, 1, 3, 102, kPowerNext},
    {"already powered, next to power", {{0, 2, 106}, {1, 2, 107}}, 1, 2, 107, nullptr},
    {"the only powered block", {{0, 2, 106}, {1, 2, 101}}, 0, 2, 106, kPowerNext},
    {"off a road", {{0, 2, 106}}, 1, 2, 100, "Build power lines on a road."},
    {"on a house, no power yet", {{0, 2, 112}}, 0, 2, 112, "Build power lines on a road."},
};

TEST_F(Roads, PowerLinesStartOnTheEdgeAndFollowThePower) {
    for (const power_case& c : power_cases) {
        fresh();
        SCOPED_TRACE(c.what);
        lay(c.before);
        EXPECT_EQ(constroi_luz(c.x, c.y), c.refusal == nullptr);
        EXPECT_EQ(int(matriz[c.x][c.y]), c.code);
        // A line costs D$3 and a refusal costs nothing.
        EXPECT_EQ(dinheiro, c.refusal ? 1000.0f : 997.0f);
        EXPECT_EQ(events(), c.refusal ? refusal(c.refusal) : std::vector<std::string>{"sound luz.wav"});
        // Adding power is not a repair: the life of the road stays as it was, accepted or refused.
        EXPECT_EQ(int(vida_util[c.x][c.y]), 7);
    }
}
