// Ageing: paved roads and private buildings lose a year each budget; at the end of their life a
// road loses its paving (keeping its power lines) and a building leaves its lot, with its
// inhabitants and its counter.
#include <gtest/gtest.h>
#include "model/city_state.h"
#include "year/ageing.h"

namespace {

void cidade(int tam) {
    city_state_reset();
    TAMX = uint8_t(tam);
    for (int x = 0; x < GRADE; ++x)
        for (int y = 0; y < GRADE; ++y) matriz[x][y] = 100;
}

struct caso_fim {
    int code;
    uint8_t* contador;   // the counter that drops by one, or nullptr
    int vira;            // the tile it becomes
    bool leva_populacao;
};

TEST(Ageing, EndOfLifeTurnsEachTileIntoItsSimplerState) {
    const caso_fim casos[] = {
        {112, nullptr, 111, true},       {113, nullptr, 111, true},        {115, &bancos, 118, false},
        {117, &supers, 118, false},      {119, &lojas, 118, false},        {120, &salas, 118, false},
        {121, &postos, 118, false},      {122, &armazens, 118, false},     {127, &hoteis, 118, false},
        {128, &restaurantes, 118, false}, {129, &shoppings, 118, false},   {130, nullptr, 118, false},
        {131, nullptr, 118, false},      {104, nullptr, 101, false},       {105, nullptr, 102, false},
        {109, nullptr, 106, false},      {108, nullptr, 107, false},
    };
    uint8_t* const comercio[] = {&bancos, &supers, &lojas, &salas, &postos, &armazens, &hoteis, &restaurantes,
                                 &shoppings};
    for (const caso_fim& c : casos) {
        cidade(5);
        for (uint8_t* k : comercio) *k = 3;
        populacao = 100;
        matriz[2][2] = uint8_t(c.code);
        vida_util[2][2] = 1;
        pop[2][2] = 7;
        taxas[2][2] = 12.0f;
        envelhece();
        EXPECT_EQ(c.vira, matriz[2][2]) << c.code;
        EXPECT_EQ(0, vida_util[2][2]) << c.code;
        EXPECT_EQ(0, pop[2][2]) << c.code;
        EXPECT_EQ(c.leva_populacao ? 93 : 100, populacao) << c.code;
        if (c.vira == 118 && c.code != 130 && c.code != 131) {
            EXPECT_EQ(0.0f, taxas[2][2]) << c.code;
        }
        for (uint8_t* k : comercio) EXPECT_EQ(k == c.contador ? 2 : 3, *k) << c.code;
    }
}

// A paving-stone road has no direction: it becomes west-east only when its road neighbours all
// lie along x.
TEST(Ageing, PavingStonesTakeTheDirectionOfTheirNeighbours) {
    struct caso {
        const char* nome;
        int code;
        int vizinhos[4][2];   // road neighbours, as offsets; {0, 0} ends the list
        int vira;
    };
    const caso casos[] = {
        {"west and south", 103, {{-1, 0}, {0, 1}}, 102},
        {"west and east", 103, {{-1, 0}, {1, 0}}, 101},
        {"east only", 103, {{1, 0}}, 101},
        {"north only", 103, {{0, -1}}, 102},
        {"no road neighbour", 103, {}, 102},
        {"powered, west and east", 110, {{-1, 0}, {1, 0}}, 106},
        {"powered, east and north", 110, {{1, 0}, {0, -1}}, 107},
        {"powered, no road neighbour", 110, {}, 107},
    };
    for (const caso& c : casos) {
        cidade(5);
        matriz[2][2] = uint8_t(c.code);
        vida_util[2][2] = 1;
        for (const auto& v : c.vizinhos)
            if (v[0] || v[1]) matriz[2 + v[0]][2 + v[1]] = 101;
        envelhece();
        EXPECT_EQ(c.vira, matriz[2][2]) << c.nome;
    }
    // A stale road below the last row of a 5x5 city is not a neighbour along y.
    cidade(5);
    matriz[2][4] = 103;
    vida_util[2][4] = 1;
    matriz[1][4] = 101;
    matriz[2][5] = 101;
    envelhece();
    EXPECT_EQ(101, matriz[2][4]);
}

// Only paved roads, houses, buildings and commerce have a useful life; the rest never change.
TEST(Ageing, LandLotsNatureNonPavedRoadsAndPublicBuildingsNeverAge) {
    const int fixos[] = {100, 101, 102, 106, 107, 111, 114, 116, 118, 123, 124,
                         125, 126, 135, 136, 137, 138, 139, 140};
    for (int code : fixos) {
        cidade(5);
        matriz[1][1] = uint8_t(code);
        vida_util[1][1] = 1;
        pop[1][1] = 1;
        envelhece();
        EXPECT_EQ(code, matriz[1][1]);
        EXPECT_EQ(1, vida_util[1][1]) << code;
        EXPECT_EQ(1, pop[1][1]) << code;
    }
}

TEST(Ageing, LifeCountsDownOneYearPerBudgetInsideTheCityOnly) {
    cidade(5);
    populacao = 8;
    matriz[1][1] = 112;   // a house built with 10 years
    vida_util[1][1] = 10;
    pop[1][1] = 8;
    matriz[0][1] = 104;   // an asphalt road laid with 20
    vida_util[0][1] = 20;
    matriz[6][6] = 112;   // outside the 5x5 city: left as it is
    vida_util[6][6] = 1;
    for (int ano_ = 1; ano_ <= 9; ++ano_) envelhece();
    EXPECT_EQ(112, matriz[1][1]);
    EXPECT_EQ(1, vida_util[1][1]);
    EXPECT_EQ(8, populacao);
    envelhece();
    EXPECT_EQ(111, matriz[1][1]);
    EXPECT_EQ(0, populacao);
    EXPECT_EQ(104, matriz[0][1]);
    EXPECT_EQ(10, vida_util[0][1]);
    EXPECT_EQ(112, matriz[6][6]);
    EXPECT_EQ(1, vida_util[6][6]);
}

// The three pieces of a shopping center keep their own lives; the counter goes with the west one.
TEST(Ageing, ShoppingCenterPiecesAgeSeparately) {
    cidade(5);
    shoppings = 1;
    matriz[1][2] = 129;
    matriz[2][2] = 130;
    matriz[3][2] = 131;
    vida_util[1][2] = 1;
    vida_util[2][2] = 3;
    vida_util[3][2] = 2;
    pop[1][2] = 1;
    envelhece();
    EXPECT_EQ(118, matriz[1][2]);
    EXPECT_EQ(130, matriz[2][2]);
    EXPECT_EQ(131, matriz[3][2]);
    EXPECT_EQ(0, shoppings);
    envelhece();
    EXPECT_EQ(130, matriz[2][2]);
    EXPECT_EQ(118, matriz[3][2]);
    envelhece();
    EXPECT_EQ(118, matriz[2][2]);
    EXPECT_EQ(0, shoppings);
}

// Values a city file may hold that the rules never produce: a life already at 0 ends this year
// instead of wrapping to 255 more years, a counter already at 0 stays at 0, and a population
// smaller than the inhabitants leaving ends at 0.
TEST(Ageing, SpentLifeZeroCounterAndShortPopulationNeverWrap) {
    cidade(5);
    matriz[1][1] = 105;
    vida_util[1][1] = 0;
    matriz[2][2] = 119;
    vida_util[2][2] = 1;
    lojas = 0;
    matriz[3][3] = 113;
    vida_util[3][3] = 1;
    pop[3][3] = 50;
    populacao = 20;
    envelhece();
    EXPECT_EQ(102, matriz[1][1]);
    EXPECT_EQ(0, vida_util[1][1]);
    EXPECT_EQ(118, matriz[2][2]);
    EXPECT_EQ(0, lojas);
    EXPECT_EQ(111, matriz[3][3]);
    EXPECT_EQ(0, populacao);
}

}  // namespace
