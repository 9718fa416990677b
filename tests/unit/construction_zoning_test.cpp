// Lots and demolition: what each block costs to clear, the counters and population it takes
// with it, and the shopping center that goes as a whole.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "construction/rules.h"
#include "game_fixture.h"

namespace {

std::string box(const std::string& text) { return "message \"TerraCidadela\" \"" + text + "\" ok"; }
std::vector<std::string> refusal(const std::string& text) { return {"sound boing.wav", box(text), "answer ok"}; }

uint8_t* const counters[] = {&bombas, &escolas, &pracas, &policias, &hospitais, &creches, &buses, &portos,
                             &bancos, &supers, &lojas, &salas, &postos, &armazens, &hoteis,
                             &restaurantes, &shoppings};

// A 5x5 city of clear terrain with its entrance at (0, 0), D$1000, 100 inhabitants and three
// buildings of every kind counted.
struct Zoning : game_fixture {
    void SetUp() override {
        game_fixture::SetUp();
        fresh();
    }
    static void fresh() {
        TAMX = 5;
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) {
                matriz[x][y] = 100;
                pop[x][y] = 0;
                taxas[x][y] = 0.0f;
            }
        matriz[0][0] = 101;
        estx = esty = 0;
        dinheiro = 1000.0f;
        populacao = 100;
        desmat = 0;
        for (uint8_t* c : counters) *c = 3;
        prefeitura = 1;
        demolir_est = demolir_shop = 0;
        hl_clear_events();
    }
};

struct lot_case {
    int code;
    bool accepted;
};

}  // namespace

TEST_F(Zoning, LotsAreDelimitedFreeOnClearTerrainOnly) {
    const lot_case cases[] = {{100, true}, {135, false}, {126, false}, {101, false}, {111, false}, {118, false}};
    for (int tool : {406, 421})
        for (const lot_case& c : cases) {
            fresh();
            SCOPED_TRACE(std::to_string(tool) + " on " + std::to_string(c.code));
            matriz[3][3] = uint8_t(c.code);
            bool ok = tool == 406 ? delimita_residencial(3, 3) : delimita_comercial(3, 3);
            EXPECT_EQ(ok, c.accepted);
            EXPECT_EQ(dinheiro, 1000.0f);
            if (c.accepted) {
                EXPECT_EQ(int(matriz[3][3]), tool == 406 ? 111 : 118);
                EXPECT_EQ(hl_events(), std::vector<std::string>{"sound martelo.wav"});
            } else {
                EXPECT_EQ(int(matriz[3][3]), c.code);
                EXPECT_EQ(hl_events(), refusal(tool == 406 ? "Delimit empty areas for residences."
                                                           : "Delimit empty areas for commerce."));
            }
        }
}

struct demolition_case {
    int code;
    int inhabitants;     // pop of the block
    float charge;
    uint8_t* counter;    // lowered by 1, or nullptr
    int people_lost;
};

const std::vector<demolition_case> demolitions = {
    {101, 0, 5, nullptr, 0},       {105, 0, 5, nullptr, 0},        {110, 0, 5, nullptr, 0},
    {111, 0, 5, nullptr, 0},       {118, 0, 5, nullptr, 0},        {112, 4, 5, nullptr, 4},
    {113, 60, 10, nullptr, 60},    {120, 12, 10, &salas, 0},       {135, 0, 2, nullptr, 0},
    {114, 0, 5, &bombas, 0},       {115, 1, 5, &bancos, 0},        {116, 0, 5, &escolas, 0},
    {117, 1, 5, &supers, 0},       {119, 1, 5, &lojas, 0},         {121, 1, 5, &postos, 0},
    {122, 1, 5, &armazens, 0},     {123, 0, 5, &pracas, 0},        {124, 0, 5, &policias, 0},
    {125, 0, 5, &hospitais, 0},    {127, 1, 5, &hoteis, 0},        {128, 1, 5, &restaurantes, 0},
    {136, 0, 5, &creches, 0},      {139, 1, 5, &portos, 0},        {140, 0, 5, &buses, 0},
};

TEST_F(Zoning, DemolitionChargesClearsAndUncountsTheBlock) {
    for (const demolition_case& c : demolitions) {
        fresh();
        SCOPED_TRACE(std::to_string(c.code));
        matriz[2][2] = uint8_t(c.code);
        pop[2][2] = uint8_t(c.inhabitants);
        taxas[2][2] = 0.5f;
        ASSERT_TRUE(demole(2, 2));
        EXPECT_EQ(int(matriz[2][2]), 100);
        EXPECT_EQ(int(pop[2][2]), 0);
        EXPECT_EQ(taxas[2][2], 0.5f);   // left as it was
        EXPECT_EQ(dinheiro, 1000.0f - c.charge);
        EXPECT_EQ(int(populacao), 100 - c.people_lost);
        EXPECT_EQ(int(desmat), c.code == 135 ? 1 : 0);
        EXPECT_EQ(int(demolir_est), c.code <= 110 ? 1 : 0);
        EXPECT_EQ(int(demolir_shop), 0);
        for (uint8_t* k : counters) EXPECT_EQ(int(*k), k == c.counter ? 2 : 3);
        EXPECT_EQ(int(prefeitura), 1);
        EXPECT_EQ(hl_events(), std::vector<std::string>{"sound demolir.wav"});
    }
}

TEST_F(Zoning, DemolishingTheCityHallAllowsANewOne) {
    matriz[2][2] = 137;
    matriz[1][3] = 109;
    ASSERT_TRUE(demole(2, 2));
    EXPECT_EQ(int(prefeitura), 0);
    EXPECT_TRUE(constroi_edificio(432, 1, 2));
    EXPECT_EQ(int(prefeitura), 1);
}

TEST_F(Zoning, EntranceAndOpenLandCannotBeDemolished) {
    struct {
        int x, y, code;
        const char* text;
    } cases[] = {
        {0, 0, 101, "You can't demolish the entrance of your city."},
        {3, 3, 100, "You can't demolish an empty area."},
        {3, 3, 126, "You can't demolish an empty area."},
        {3, 3, 138, "You can't demolish an empty area."},
    };
    for (auto& c : cases) {
        fresh();
        SCOPED_TRACE(c.code);
        matriz[c.x][c.y] = uint8_t(c.code);
        demolir_est = 7;   // a refusal leaves the flags alone
        EXPECT_FALSE(demole(c.x, c.y));
        EXPECT_EQ(hl_events(), refusal(c.text));
        EXPECT_EQ(int(matriz[c.x][c.y]), c.code);
        EXPECT_EQ(dinheiro, 1000.0f);
        EXPECT_EQ(int(demolir_est), 7);
    }
}

// A whole shopping center goes in one step from any of its pieces, for D$20 once.
TEST_F(Zoning, ShoppingCenterIsDemolishedWholeFromEachOfItsPieces) {
    for (int piece = 1; piece <= 3; ++piece) {
        fresh();
        SCOPED_TRACE(piece);
        matriz[1][2] = 129;
        matriz[2][2] = 130;
        matriz[3][2] = 131;
        pop[1][2] = 1;
        ASSERT_TRUE(demole(piece, 2));
        for (int x = 1; x <= 3; ++x) {
            EXPECT_EQ(int(matriz[x][2]), 100) << "x " << x;
            EXPECT_EQ(int(pop[x][2]), 0) << "x " << x;
        }
        EXPECT_EQ(dinheiro, 980.0f);
        EXPECT_EQ(int(demolir_shop), piece);
        EXPECT_EQ(limpos_extra, 0);
        for (uint8_t* k : counters) EXPECT_EQ(int(*k), k == &shoppings ? 2 : 3);
    }
}

struct broken_case {
    const char* what;
    std::vector<int> row;   // codes of row 2, x from 0 to 4
    int x;                  // the clicked piece
    std::vector<int> after;
    int shoppings_lost;
};

// Pieces age and are re-rated one by one, and a city file can hold anything: only blocks
// that really are pieces of the clicked center go, and the count drops only with a west piece.
const std::vector<broken_case> broken = {
    {"west piece at the east edge", {100, 100, 100, 129, 130}, 3, {100, 100, 100, 100, 100}, 1},
    {"west piece in the last column", {100, 100, 100, 101, 129}, 4, {100, 100, 100, 101, 100}, 1},
    {"middle piece whose west piece decayed", {100, 100, 130, 131, 100}, 2, {100, 100, 100, 100, 100}, 0},
    {"middle piece in the first column", {130, 131, 100, 100, 100}, 0, {100, 100, 100, 100, 100}, 0},
    {"east piece near the west edge", {130, 131, 100, 100, 100}, 1, {100, 100, 100, 100, 100}, 0},
    {"east piece whose middle became a shop", {129, 119, 131, 100, 100}, 2, {100, 119, 100, 100, 100}, 1},
    {"west piece beside another center", {129, 129, 130, 131, 100}, 0, {100, 129, 130, 131, 100}, 1},
};

TEST_F(Zoning, BrokenShoppingCenterTakesOnlyItsOwnPieces) {
    for (const broken_case& c : broken) {
        fresh();
        SCOPED_TRACE(c.what);
        for (int x = 0; x < 5; ++x) matriz[x][2] = uint8_t(c.row[size_t(x)]);
        matriz[0][3] = 135;   // the rows around stay as they were
        ASSERT_TRUE(demole(c.x, 2));
        for (int x = 0; x < 5; ++x) EXPECT_EQ(int(matriz[x][2]), c.after[size_t(x)]) << "x " << x;
        EXPECT_EQ(int(matriz[0][3]), 135);
        EXPECT_EQ(int(shoppings), 3 - c.shoppings_lost);
        EXPECT_EQ(dinheiro, 980.0f);
        EXPECT_EQ(int(demolir_shop), 0);
        // Every block that went besides the clicked one is handed on for its own repaint.
        int extra = 0;
        for (int x = 0; x < 5; ++x)
            if (x != c.x && c.row[size_t(x)] != c.after[size_t(x)]) ++extra;
        EXPECT_EQ(limpos_extra, extra);
    }
}

// No counter wraps: a count that a city file left too low stays at 0, the population does
// not go below 0 and the count of cut trees stops at 255.
TEST_F(Zoning, DemolitionNeverWrapsACounter) {
    escolas = 0;
    matriz[2][2] = 116;
    ASSERT_TRUE(demole(2, 2));
    EXPECT_EQ(int(escolas), 0);

    populacao = 4;
    matriz[2][2] = 112;
    pop[2][2] = 10;
    ASSERT_TRUE(demole(2, 2));
    EXPECT_EQ(int(populacao), 0);

    desmat = 255;
    matriz[2][2] = 135;
    ASSERT_TRUE(demole(2, 2));
    EXPECT_EQ(int(desmat), 255);

    shoppings = 0;
    matriz[1][2] = 129;
    matriz[2][2] = 130;
    matriz[3][2] = 131;
    ASSERT_TRUE(demole(2, 2));
    EXPECT_EQ(int(shoppings), 0);
}
