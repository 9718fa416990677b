// The mayor's popularity: cash and population against the start of the mandate, the level's
// bonus, the shortages and the trees cut, to the last bit of the stored 32-bit figure.
#include <gtest/gtest.h>
#include <iomanip>
#include "model/city_state.h"
#include "year/ageing.h"

namespace {

struct caso_popularidade {
    const char* nome;
    float dinheiro, dinheiro_ant;
    int populacao, pop_ant;
    int nivel;
    bool faltas;          // all six shortage flags set
    int desmat, tam;
    float esperado;
};

// Expected figures worked out step by step: each step in double precision, stored as float.
TEST(Popularity, FromCashPopulationLevelShortagesAndTrees) {
    const caso_popularidade casos[] = {
        {"first mandate, cash kept at 0: 55 plus the standard bonus", 0, -1000, 10, 0, 1, false, 0, 40, 80.0f},
        {"cash unchanged at 500, population 100 to 100: c = 0 becomes 0.01", 500, 500, 100, 100, 1, false, 0, 40,
         25.299999237060547f},
        {"cash 100 to 50, population 200 to 300: 20 before the bonus", 50, 100, 300, 200, 2, false, 0, 40, 20.0f},
        {"the same at standard", 50, 100, 300, 200, 1, false, 0, 40, 45.0f},
        {"no population yet, beginner", 0, -1000, 0, 0, 0, false, 0, 40, 50.0f},
        {"no population yet, standard", 0, -1000, 0, 0, 1, false, 0, 40, 25.0f},
        {"no population yet, advanced", 0, -1000, 0, 0, 2, false, 0, 40, 0.0f},
        {"mandate started at 0 cash, still 0", 0, 0, 10, 0, 1, false, 0, 40, 50.29999923706055f},
        {"mandate started at 0 cash, now in debt", -5, 0, 10, 0, 1, false, 0, 40, 35.0f},
        {"mandate started at 0 cash, now positive", 5, 0, 10, 0, 1, false, 0, 40, 65.0f},
        {"cash factor limited to 100, result to 100", 1000, 1, 100, 100, 1, false, 0, 40, 100.0f},
        {"population factor limited to 100, so a deep debt brings it to 0", -30000, 100, 500, 1, 1, false, 0, 40,
         0.0f},
        {"debt deeper than at the start", -2500.5f, -1000, 37, 0, 0, false, 0, 40, 29.985002517700195f},
        {"fractions of cash and population", 612.34f, 480.5f, 131, 117, 2, false, 0, 40, 16.60749626159668f},
        {"population falling", 612.34f, 480.5f, 110, 117, 1, false, 0, 40, 29.043394088745117f},
        {"all six shortages cost 40 points after the first limit", 50, 100, 300, 200, 1, true, 0, 40, 5.0f},
        {"shortages from 100", 0, -1000, 10, 0, 0, true, 0, 40, 60.0f},
        {"shortages below 0 end at 0", 50, 100, 300, 200, 2, true, 0, 40, 0.0f},
        {"twenty trees cut on a 40x40 grid cost 1 point", 0, -1000, 10, 0, 1, false, 20, 40, 79.0f},
        {"three trees cut on a 5x5 grid cost 10 points", 0, -1000, 10, 0, 1, false, 3, 5, 70.0f},
    };
    for (const caso_popularidade& c : casos) {
        city_state_reset();
        dinheiro = c.dinheiro;
        dinheiro_ant = c.dinheiro_ant;
        populacao = int16_t(c.populacao);
        pop_ant = int16_t(c.pop_ant);
        nivel = uint8_t(c.nivel);
        falta_escola = falta_praca = falta_policia = falta_creche = falta_bus = falta_hospital = c.faltas;
        desmat = uint8_t(c.desmat);
        TAMX = uint8_t(c.tam);
        popularidade = 77.0f;   // last year's figure carries nothing over
        calcula_popularidade();
        EXPECT_EQ(c.esperado, popularidade) << c.nome << std::setprecision(10) << ": expected " << c.esperado
                                            << ", got " << popularidade;
    }
}

// Each shortage has its own weight.
TEST(Popularity, EachShortageCostsItsOwnPoints) {
    struct caso {
        uint8_t* flag;
        float esperado;
    };
    const caso casos[] = {{&falta_escola, 72.0f}, {&falta_praca, 76.0f},  {&falta_policia, 72.0f},
                          {&falta_creche, 76.0f}, {&falta_bus, 76.0f},    {&falta_hospital, 68.0f}};
    for (const caso& c : casos) {
        city_state_reset();
        populacao = 10;   // first mandate, cash 0: 80 at standard
        *c.flag = 1;
        calcula_popularidade();
        EXPECT_EQ(c.esperado, popularidade);
    }
}

// A grid too small to divide by (a damaged file) still gives a figure: the trees cost as if the
// divisor were 1, never a division by zero.
TEST(Popularity, TinyGridDoesNotDivideByZero) {
    city_state_reset();
    TAMX = 2;
    populacao = 10;
    desmat = 1;
    calcula_popularidade();
    EXPECT_EQ(70.0f, popularidade);
}

}  // namespace
