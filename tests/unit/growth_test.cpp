// Urban growth: the best road beside a block, the re-rating of houses and shops against it, and
// the lots that fill with houses, buildings and commerce, draw by draw.
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include "model/city_state.h"
#include "model/random.h"
#include "model/road_walk.h"
#include "year/budget.h"
#include "year/growth.h"

namespace {

uint8_t* const comercio[] = {&armazens, &lojas, &restaurantes, &postos, &supers,
                             &salas, &hoteis, &bancos, &shoppings};

void cidade(int tam) {
    city_state_reset();
    TAMX = uint8_t(tam);
    for (int x = 0; x < GRADE; ++x)
        for (int y = 0; y < GRADE; ++y) matriz[x][y] = 100;
}

// A road of `code` down the whole west column, with its entrance at (0, 0) when `ligada`, and
// the walk run over it: (1, y) touches it.
void estrada_oeste(int code, bool ligada = true) {
    for (int y = 0; y < TAMX; ++y) matriz[0][y] = uint8_t(code);
    if (ligada) estx = esty = 0;
    refaz_percurso();
}

// A seed whose first draws give r(n) = v for each pair, in order.
uint32_t semente(std::initializer_list<std::pair<int, int>> sorteios) {
    for (uint32_t s = 1; s < 20000000u; ++s) {
        aleatorio_semente(s);
        bool ok = true;
        for (const auto& p : sorteios)
            if (sorteio(p.first) != p.second) {
                ok = false;
                break;
            }
        if (ok) return s;
    }
    ADD_FAILURE() << "no seed found";
    return 1;
}

// The value the generator gives after `n` draws from seed `s`: if the next draw equals it, the
// code under test made exactly n draws.
int apos(uint32_t s, int n) {
    aleatorio_semente(s);
    for (int i = 0; i < n; ++i) aleatorio();
    return aleatorio();
}

// ---------------------------------------------------------------------------------------------

TEST(BestRoad, LaterRoadGroupWinsAndOnlyTheFourNeighboursInsideTheCityCount) {
    struct caso {
        const char* nome;
        bool ligado;                   // estrada of the block
        bool comercio;
        std::initializer_list<std::pair<int, int>> vizinhos;   // (direction 0-3 W E S N, code)
        int esperado;
    };
    const caso casos[] = {
        {"non-paved west-east", true, false, {{0, 101}}, 101},
        {"non-paved north-south", true, false, {{2, 102}}, 101},
        {"paving stones", true, false, {{3, 103}}, 103},
        {"asphalt north-south", true, false, {{1, 105}}, 104},
        {"powered non-paved north-south", true, false, {{0, 107}}, 106},
        {"powered paving stones", true, false, {{0, 110}}, 110},
        {"powered asphalt north-south", true, false, {{0, 108}}, 109},
        {"non-paved and powered asphalt: the later group", true, false, {{0, 101}, {1, 109}}, 109},
        {"powered asphalt and powered paving stones", true, false, {{0, 109}, {3, 110}}, 109},
        {"powered paving stones over powered non-paved", true, false, {{2, 106}, {3, 110}}, 110},
        {"asphalt over paving stones", true, false, {{2, 103}, {3, 104}}, 104},
        {"not linked: nothing, however good the road", false, false, {{0, 109}}, 0},
        {"no road beside", true, false, {{0, 111}, {1, 126}}, 0},
        {"commerce ignores asphalt without power", true, true, {{0, 104}, {1, 106}, {2, 103}}, 0},
        {"commerce: powered paving stones", true, true, {{0, 101}, {1, 110}}, 110},
        {"commerce: powered asphalt", true, true, {{0, 108}, {1, 110}}, 109},
        {"commerce not linked", false, true, {{0, 109}}, 0},
    };
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, 1, -1};
    for (const caso& c : casos) {
        cidade(5);
        for (const auto& v : c.vizinhos) matriz[2 + dx[v.first]][2 + dy[v.first]] = uint8_t(v.second);
        estrada[2][2] = c.ligado;
        EXPECT_EQ(c.esperado, melhor_estrada(2, 2, c.comercio)) << c.nome;
    }
    // On the east edge of a 5x5 city the stale cell (5, 2) is not a neighbour.
    cidade(5);
    matriz[3][2] = 101;
    matriz[5][2] = 109;
    estrada[4][2] = 1;
    EXPECT_EQ(101, melhor_estrada(4, 2, false));
}

// A lot touching one connected road may take its row from a better road beside it that is not
// connected: the link is judged by estrada, the row by whatever road lies beside.
TEST(BestRoad, BetterUnconnectedRoadBesideAConnectedOneGivesTheRow) {
    cidade(5);
    estrada_oeste(101);
    matriz[2][2] = 109;   // an island of powered asphalt, not walked
    refaz_percurso();
    ASSERT_EQ(1, estrada[1][2]);
    EXPECT_EQ(109, melhor_estrada(1, 2, false));
}

// ---------------------------------------------------------------------------------------------

TEST(Rerating, HousesKeepAnyLinkedRoadBuildingsOnlyPoweredPavedOnes) {
    struct caso {
        const char* nome;
        int tile;
        int estrada;      // code of the west road
        bool ligada;
        int vira;
        float taxa;
        int populacao;    // after, from 50 with 6 on the block
    };
    const caso casos[] = {
        {"house, non-paved", 112, 101, true, 112, 0.30f, 50},
        {"house, non-paved north-south", 112, 102, true, 112, 0.30f, 50},
        {"house, paving stones", 112, 103, true, 112, 0.35f, 50},
        {"house, asphalt", 112, 105, true, 112, 0.45f, 50},
        {"house, powered non-paved (worn paving stones)", 112, 107, true, 112, 0.45f, 50},
        {"house, powered paving stones", 112, 110, true, 112, 0.65f, 50},
        {"house, powered asphalt", 112, 108, true, 112, 0.75f, 50},
        {"house, road not linked to the entrance", 112, 109, false, 111, 0.0f, 44},
        {"building, non-paved", 113, 101, true, 111, 0.0f, 44},
        {"building, paving stones", 113, 103, true, 111, 0.0f, 44},
        {"building, asphalt", 113, 104, true, 111, 0.0f, 44},
        {"building, powered non-paved (worn paving stones)", 113, 106, true, 111, 0.0f, 44},
        {"building, powered paving stones", 113, 110, true, 113, 0.65f, 50},
        {"building, powered asphalt", 113, 109, true, 113, 0.75f, 50},
        {"building, road not linked", 113, 110, false, 111, 0.0f, 44},
    };
    for (const caso& c : casos) {
        cidade(5);
        estrada_oeste(c.estrada, c.ligada);
        matriz[1][2] = uint8_t(c.tile);
        pop[1][2] = 6;
        taxas[1][2] = 0.5f;
        populacao = 50;
        aleatorio_semente(9);
        reavalia_construcoes();
        EXPECT_EQ(c.vira, matriz[1][2]) << c.nome;
        EXPECT_EQ(c.taxa, taxas[1][2]) << c.nome;
        EXPECT_EQ(c.vira == 111 ? 0 : 6, pop[1][2]) << c.nome;
        EXPECT_EQ(c.populacao, populacao) << c.nome;
        EXPECT_EQ(apos(9, 0), aleatorio()) << c.nome << ": residences draw nothing";
    }
}

struct taxa_tipo {
    int code;
    uint8_t* contador;
    int a110, a109, faixa;   // taxas = a + r(faixa); faixa 0: the rate per staff of an office
};
const taxa_tipo tabela_taxas[] = {
    {122, &armazens, 5, 10, 6},  {119, &lojas, 10, 15, 11},  {128, &restaurantes, 10, 15, 11},
    {121, &postos, 17, 27, 11},  {117, &supers, 25, 40, 11}, {120, &salas, 0, 0, 0},
    {127, &hoteis, 15, 25, 11},  {115, &bancos, 45, 70, 11}, {129, &shoppings, 60, 90, 21},
};

float taxa_esperada(const taxa_tipo& t, int achou, uint32_t s) {
    if (t.faixa == 0) return achou == 110 ? 0.75f : 0.85f;
    aleatorio_semente(s);
    return float((achou == 110 ? t.a110 : t.a109) + sorteio(t.faixa));
}

TEST(Rerating, CommerceNextToAPoweredPavedRoadDrawsANewTax) {
    for (const taxa_tipo& t : tabela_taxas)
        for (int estrada : {110, 108}) {
            const int achou = estrada == 110 ? 110 : 109;
            cidade(5);
            estrada_oeste(estrada);
            for (uint8_t* k : comercio) *k = 2;
            matriz[1][2] = uint8_t(t.code);
            pop[1][2] = t.code == 120 ? 12 : 1;
            const uint32_t s = 77;
            aleatorio_semente(s);
            reavalia_construcoes();
            const int depois = aleatorio();
            EXPECT_EQ(t.code, matriz[1][2]);
            EXPECT_EQ(taxa_esperada(t, achou, s), taxas[1][2]) << t.code << " by " << estrada;
            EXPECT_EQ(apos(s, t.faixa ? 1 : 0), depois) << t.code << ": one draw, none for an office";
            EXPECT_EQ(t.code == 120 ? 12 : 1, pop[1][2]);
            EXPECT_EQ(2, *t.contador);
        }
}

TEST(Rerating, CommerceWithoutAPoweredPavedRoadReturnsToItsLot) {
    for (const taxa_tipo& t : tabela_taxas) {
        cidade(5);
        estrada_oeste(107);   // powered, but not paved
        for (uint8_t* k : comercio) *k = 2;
        matriz[1][2] = uint8_t(t.code);
        pop[1][2] = 3;
        taxas[1][2] = 20.0f;
        if (t.code == 129) {
            matriz[2][2] = 130;
            matriz[3][2] = 131;
        }
        reavalia_construcoes();
        EXPECT_EQ(118, matriz[1][2]) << t.code;
        EXPECT_EQ(0, pop[1][2]) << t.code;
        EXPECT_EQ(0.0f, taxas[1][2]) << t.code;
        for (uint8_t* k : comercio) EXPECT_EQ(k == t.contador ? 1 : 2, *k) << t.code;
        if (t.code == 129) {   // the other two pieces stay
            EXPECT_EQ(130, matriz[2][2]);
            EXPECT_EQ(131, matriz[3][2]);
        }
    }
    // A counter a file left at 0 stays at 0.
    cidade(5);
    estrada_oeste(101);
    matriz[1][2] = 119;
    lojas = 0;
    reavalia_construcoes();
    EXPECT_EQ(118, matriz[1][2]);
    EXPECT_EQ(0, lojas);
}

// Column by column: a shop at (1, 3) is re-rated before a bank at (2, 1), though it lies on a
// later row.
TEST(Rerating, ScansColumnsOuterRowsInner) {
    cidade(5);
    for (int y = 0; y < 5; ++y) matriz[0][y] = matriz[3][y] = 109;
    for (int x = 1; x < 3; ++x) matriz[x][4] = 109;
    estx = esty = 0;
    refaz_percurso();
    matriz[1][3] = 119;
    matriz[2][1] = 115;
    aleatorio_semente(5);
    const int r1 = sorteio(11), r2 = sorteio(11);
    ASSERT_NE(r1, r2);
    aleatorio_semente(5);
    reavalia_construcoes();
    EXPECT_EQ(float(15 + r1), taxas[1][3]);
    EXPECT_EQ(float(70 + r2), taxas[2][1]);
}

// ---------------------------------------------------------------------------------------------

// d = 1 + r(10) decides; a house then draws its inhabitants and its 10 to 30 years of life.
TEST(ResidentialGrowth, EachRoadRowDecidesByTheFirstDraw) {
    enum { NADA, CASA, PREDIO };
    struct caso {
        int estrada, d, resultado;
        int faixa;     // a house's inhabitants: 1 + r(faixa)
        float taxa;
    };
    const caso casos[] = {
        {101, 3, CASA, 3, 0.30f},   {101, 4, NADA, 0, 0},       {102, 1, CASA, 3, 0.30f},
        {103, 4, CASA, 4, 0.35f},   {103, 5, NADA, 0, 0},       {104, 5, CASA, 5, 0.45f},
        {105, 6, NADA, 0, 0},       {106, 7, CASA, 5, 0.45f},   {107, 8, NADA, 0, 0},
        {110, 1, NADA, 0, 0},       {110, 2, PREDIO, 0, 0.65f}, {110, 5, PREDIO, 0, 0.65f},
        {110, 6, CASA, 5, 0.65f},   {110, 10, CASA, 5, 0.65f},  {109, 3, CASA, 5, 0.75f},
        {108, 4, PREDIO, 0, 0.75f}, {109, 10, PREDIO, 0, 0.75f},
    };
    for (const caso& c : casos) {
        cidade(5);
        estrada_oeste(c.estrada);
        matriz[1][2] = 111;
        populacao = 40;
        const uint32_t s = semente({{10, c.d - 1}});
        aleatorio_semente(s);
        cresce_lotes();
        const int depois = aleatorio();
        const std::string nome = std::to_string(c.estrada) + " d=" + std::to_string(c.d);
        if (c.resultado == NADA) {
            EXPECT_EQ(111, matriz[1][2]) << nome;
            EXPECT_EQ(40, populacao) << nome;
            EXPECT_EQ(apos(s, 1), depois) << nome << ": only d is drawn";
        } else if (c.resultado == CASA) {
            aleatorio_semente(s);
            sorteio(10);
            const int habitantes = 1 + sorteio(c.faixa);
            const int vida = 10 + sorteio(21);
            EXPECT_EQ(112, matriz[1][2]) << nome;
            EXPECT_EQ(habitantes, pop[1][2]) << nome;
            EXPECT_EQ(40 + habitantes, populacao) << nome;
            EXPECT_EQ(c.taxa, taxas[1][2]) << nome;
            EXPECT_EQ(vida, vida_util[1][2]) << nome;
            EXPECT_EQ(apos(s, 3), depois) << nome;
        } else {
            EXPECT_EQ(113, matriz[1][2]) << nome;
            EXPECT_EQ(c.taxa, taxas[1][2]) << nome;
            EXPECT_EQ(40 + pop[1][2], populacao) << nome;
        }
    }
}

// The draws of a residential building: its floors by e, then two draws of 1 + r(5) per floor,
// then its life, over many seeds.
TEST(ResidentialGrowth, BuildingFloorsInhabitantsAndLifeFollowTheDraws) {
    for (int estrada : {110, 109}) {
        bool visto[11] = {};
        for (uint32_t s = 1; s <= 400; ++s) {
            aleatorio_semente(s);
            const int d = 1 + sorteio(10);
            const bool predio = estrada == 110 ? d >= 2 && d <= 5 : d >= 4;
            if (!predio) continue;
            int pisos;
            if (estrada == 110) {
                const int e = 1 + sorteio(10);
                pisos = e < 4 ? 6 + sorteio(3) : 2 + sorteio(4);
            } else {
                const int e = sorteio(10);
                pisos = e + 1 < 3 ? 9 + sorteio(2) : e < 6 ? 6 + sorteio(3) : 2 + sorteio(4);
            }
            int habitantes = 0;
            for (int i = 0; i < 2 * pisos; ++i) habitantes += 1 + sorteio(5);
            const int vida = 10 + sorteio(21);
            const int seguinte = aleatorio();

            cidade(5);
            estrada_oeste(estrada);
            matriz[1][2] = 111;
            populacao = 3;
            aleatorio_semente(s);
            cresce_lotes();
            ASSERT_EQ(113, matriz[1][2]) << s;
            EXPECT_EQ(pisos, andares[1][2]) << s;
            EXPECT_EQ(habitantes, pop[1][2]) << s;
            EXPECT_EQ(3 + habitantes, populacao) << s;
            EXPECT_EQ(vida, vida_util[1][2]) << s;
            EXPECT_EQ(seguinte, aleatorio()) << s;
            visto[pisos] = true;
        }
        if (estrada == 110) {
            for (int p = 2; p <= 8; ++p) EXPECT_TRUE(visto[p]) << p << " floors by powered paving stones";
            EXPECT_FALSE(visto[9] || visto[10]);
        } else {
            for (int p = 2; p <= 10; ++p) EXPECT_TRUE(visto[p]) << p << " floors by powered asphalt";
        }
    }
}

// A house or building that would take the population past 32767 does not grow: the lot stays
// and the population stays exact.
TEST(ResidentialGrowth, NothingGrowsPastTheLargestPopulation) {
    for (uint32_t s = 1; s <= 60; ++s) {
        cidade(5);
        estrada_oeste(109);
        matriz[1][2] = 111;
        populacao = POPULACAO_MAXIMA;
        aleatorio_semente(s);
        cresce_lotes();
        EXPECT_EQ(111, matriz[1][2]) << s;
        EXPECT_EQ(POPULACAO_MAXIMA, populacao) << s;
        EXPECT_EQ(0, pop[1][2]) << s;
    }
    // Just below the limit a house that fits still grows.
    cidade(5);
    estrada_oeste(101);
    matriz[1][2] = 111;
    populacao = POPULACAO_MAXIMA - 3;
    aleatorio_semente(semente({{10, 0}}));
    cresce_lotes();
    EXPECT_EQ(112, matriz[1][2]);
    EXPECT_EQ(POPULACAO_MAXIMA - 3 + pop[1][2], populacao);
}

// ---------------------------------------------------------------------------------------------

// The commercial lot at (1, 2) beside a powered asphalt road, with lots at (2, 2) and (3, 2) for
// a shopping center; every kind's counter high enough to be skipped except `solto`.
void lote_comercial(int populacao_, uint8_t* solto, int contagem) {
    cidade(5);
    estrada_oeste(109);
    matriz[1][2] = matriz[2][2] = matriz[3][2] = 118;
    for (uint8_t* k : comercio) *k = 200;
    if (solto) *solto = uint8_t(contagem);
    populacao = int16_t(populacao_);
}

// Each kind alone: q = population div (count + 1) picks the threshold that d must be below.
TEST(CommercialGrowth, EachKindsThresholdsByInhabitantsPerBuilding) {
    struct caso {
        int code;
        uint8_t* contador;
        int populacao, contagem, faixa, d;
        bool criado;
    };
    const caso casos[] = {
        {122, &armazens, 99, 0, 10, 3, true},     {122, &armazens, 99, 0, 10, 4, false},
        {122, &armazens, 100, 0, 10, 5, true},    {122, &armazens, 100, 0, 10, 6, false},
        {122, &armazens, 300, 1, 10, 5, true},    {122, &armazens, 300, 1, 10, 6, false},
        {119, &lojas, 49, 0, 10, 2, true},        {119, &lojas, 49, 0, 10, 3, false},
        {119, &lojas, 50, 0, 10, 6, true},        {119, &lojas, 50, 0, 10, 7, false},
        {128, &restaurantes, 1, 0, 10, 6, true},  {128, &restaurantes, 900, 0, 10, 7, false},
        {121, &postos, 74, 0, 10, 2, true},       {121, &postos, 74, 0, 10, 3, false},
        {121, &postos, 75, 0, 10, 6, true},       {121, &postos, 75, 0, 10, 7, false},
        {117, &supers, 99, 0, 100, 24, true},     {117, &supers, 99, 0, 100, 25, false},
        {117, &supers, 100, 0, 100, 74, true},    {117, &supers, 100, 0, 100, 75, false},
        {120, &salas, 99, 0, 100, 19, true},      {120, &salas, 99, 0, 100, 20, false},
        {120, &salas, 249, 0, 100, 29, true},     {120, &salas, 249, 0, 100, 30, false},
        {120, &salas, 250, 0, 100, 49, true},     {120, &salas, 250, 0, 100, 50, false},
        {127, &hoteis, 99, 0, 10, 2, true},       {127, &hoteis, 99, 0, 10, 3, false},
        {127, &hoteis, 249, 0, 10, 3, true},      {127, &hoteis, 249, 0, 10, 4, false},
        {127, &hoteis, 250, 0, 10, 5, true},      {127, &hoteis, 250, 0, 10, 6, false},
        {115, &bancos, 99, 0, 100, 0, false},     {115, &bancos, 199, 0, 100, 4, true},
        {115, &bancos, 199, 0, 100, 5, false},    {115, &bancos, 299, 0, 100, 14, true},
        {115, &bancos, 299, 0, 100, 15, false},   {115, &bancos, 399, 0, 100, 29, true},
        {115, &bancos, 399, 0, 100, 30, false},   {115, &bancos, 400, 0, 100, 49, true},
        {115, &bancos, 400, 0, 100, 50, false},   {129, &shoppings, 499, 0, 100, 0, false},
        {129, &shoppings, 749, 0, 100, 29, true}, {129, &shoppings, 749, 0, 100, 30, false},
        {129, &shoppings, 750, 0, 100, 69, true}, {129, &shoppings, 750, 0, 100, 70, false},
        {129, &shoppings, 1600, 1, 100, 69, true},
    };
    for (const caso& c : casos) {
        lote_comercial(c.populacao, c.contador, c.contagem);
        const uint32_t s = semente({{c.faixa, c.d}});
        aleatorio_semente(s);
        cresce_lotes();
        const int depois = aleatorio();
        const std::string nome =
            std::to_string(c.code) + " q=" + std::to_string(c.populacao / (c.contagem + 1)) + " d=" + std::to_string(c.d);
        EXPECT_EQ(c.criado ? c.code : 118, matriz[1][2]) << nome;
        EXPECT_EQ(c.contagem + (c.criado ? 1 : 0), *c.contador) << nome;
        EXPECT_EQ(c.populacao, populacao) << nome;
        if (!c.criado) {
            EXPECT_EQ(apos(s, 1), depois) << nome << ": one draw, and no other kind tried";
        }
    }
}

// The kinds are tried in order until one is created; a kind is tried only while its count
// times its spacing is below the population.
TEST(CommercialGrowth, KindsAreTriedInOrderUntilOneIsCreated) {
    struct caso {
        const char* nome;
        int populacao;
        int armazens_;
        std::initializer_list<std::pair<int, int>> sorteios;
        int esperado;
        int tentativas;   // draws of d
    };
    const caso casos[] = {
        {"150 inhabitants, no small market: created when d < 6", 150, 0, {{10, 5}}, 122, 1},
        {"the small market refused, the shop next", 150, 0, {{10, 6}, {10, 6}}, 119, 2},
        {"then the restaurant", 150, 0, {{10, 9}, {10, 9}, {10, 6}}, 128, 3},
        {"one small market per 200 inhabitants: not tried at 200", 200, 1, {{10, 0}}, 119, 1},
    };
    for (const caso& c : casos) {
        cidade(5);
        estrada_oeste(110);
        matriz[1][2] = 118;
        populacao = int16_t(c.populacao);
        armazens = uint8_t(c.armazens_);
        const uint32_t s = semente(c.sorteios);
        aleatorio_semente(s);
        cresce_lotes();
        const int depois = aleatorio();
        EXPECT_EQ(c.esperado, matriz[1][2]) << c.nome;
        EXPECT_EQ(apos(s, c.tentativas + 2), depois) << c.nome << ": the tries, the life and the tax";
        // What the shop-like kinds get: 10 to 15 years, one tax unit, the tax of the table.
        aleatorio_semente(s);
        for (int i = 0; i < c.tentativas; ++i) aleatorio();
        EXPECT_EQ(10 + sorteio(6), vida_util[1][2]) << c.nome;
        const int a = c.esperado == 122 ? 5 : 10, faixa = c.esperado == 122 ? 6 : 11;
        EXPECT_EQ(float(a + sorteio(faixa)), taxas[1][2]) << c.nome;
        EXPECT_EQ(1, pop[1][2]) << c.nome;
    }
}

TEST(CommercialGrowth, NoCommerceWithoutInhabitantsOrWithoutAPoweredPavedRoad) {
    cidade(5);
    estrada_oeste(109);
    matriz[1][2] = 118;
    aleatorio_semente(3);
    cresce_lotes();
    EXPECT_EQ(118, matriz[1][2]);
    EXPECT_EQ(apos(3, 0), aleatorio()) << "nothing is drawn at population 0";

    cidade(5);
    estrada_oeste(104);
    matriz[1][2] = 118;
    populacao = 5000;
    aleatorio_semente(3);
    cresce_lotes();
    EXPECT_EQ(118, matriz[1][2]);
    EXPECT_EQ(apos(3, 0), aleatorio()) << "nothing is drawn beside plain asphalt";
}

// Lots beside roads that the walk does not reach from the entrance (a road cut off, or a city
// without an entrance) draw nothing and stay lots, whatever the road and the population.
TEST(GrowthScan, LotsBesideRoadsCutOffFromTheEntranceNeverGrow) {
    for (int code = 101; code <= 110; ++code)
        for (bool entrada : {false, true}) {
            cidade(5);
            estrada_oeste(code, false);
            if (entrada) {   // an entrance elsewhere, its road not joined to the west column
                matriz[4][0] = 109;
                estx = 4;
                esty = 0;
                refaz_percurso();
            }
            ASSERT_EQ(0, estrada[1][2]);
            matriz[1][2] = 111;
            matriz[1][3] = matriz[2][3] = matriz[3][3] = 118;
            populacao = 5000;
            aleatorio_semente(3);
            cresce_lotes();
            EXPECT_EQ(111, matriz[1][2]) << code;
            EXPECT_EQ(118, matriz[1][3]) << code;
            EXPECT_EQ(5000, populacao) << code;
            EXPECT_EQ(apos(3, 0), aleatorio()) << code << ": nothing drawn";
        }
}

// Office buildings: floors by q, two draws of 1 + r(3) staff per floor, life, rate per staff;
// staff are not inhabitants.
TEST(CommercialGrowth, OfficeBuildingStaffFloorsAndRate) {
    struct caso {
        int populacao, base;   // floors = base + r(3)
        int estrada;
        float taxa;
    };
    const caso casos[] = {{99, 2, 110, 0.75f}, {249, 4, 108, 0.85f}, {250, 6, 109, 0.85f}, {3000, 6, 110, 0.75f}};
    for (const caso& c : casos) {
        for (uint32_t extra = 0; extra < 5; ++extra) {
            lote_comercial(c.populacao, &salas, 0);
            for (int y = 0; y < 5; ++y) matriz[0][y] = uint8_t(c.estrada);
            uint32_t s = semente({{100, int(extra)}});   // below every office threshold
            aleatorio_semente(s);
            sorteio(100);
            const int pisos = c.base + sorteio(3);
            int staff = 0;
            for (int i = 0; i < 2 * pisos; ++i) staff += 1 + sorteio(3);
            const int vida = 10 + sorteio(6);
            const int seguinte = aleatorio();
            aleatorio_semente(s);
            cresce_lotes();
            ASSERT_EQ(120, matriz[1][2]);
            EXPECT_EQ(pisos, andares[1][2]);
            EXPECT_EQ(staff, pop[1][2]);
            EXPECT_EQ(vida, vida_util[1][2]);
            EXPECT_EQ(c.taxa, taxas[1][2]);
            EXPECT_EQ(c.populacao, populacao);
            EXPECT_EQ(1, salas);
            EXPECT_EQ(seguinte, aleatorio());
        }
    }
}

TEST(CommercialGrowth, ShoppingCenterTakesThreeLotsAlongX) {
    lote_comercial(800, &shoppings, 0);
    const uint32_t s = semente({{100, 10}});
    aleatorio_semente(s);
    sorteio(100);
    const int v1 = 15 + sorteio(11), v2 = 15 + sorteio(11), v3 = 15 + sorteio(11);
    const int taxa = 90 + sorteio(21);
    const int seguinte = aleatorio();
    aleatorio_semente(s);
    cresce_lotes();
    EXPECT_EQ(129, matriz[1][2]);
    EXPECT_EQ(130, matriz[2][2]);
    EXPECT_EQ(131, matriz[3][2]);
    EXPECT_EQ(v1, vida_util[1][2]);
    EXPECT_EQ(v2, vida_util[2][2]);
    EXPECT_EQ(v3, vida_util[3][2]);
    EXPECT_EQ(float(taxa), taxas[1][2]);
    EXPECT_EQ(0.0f, taxas[2][2]);
    EXPECT_EQ(0.0f, taxas[3][2]);
    EXPECT_EQ(1, pop[1][2]);
    EXPECT_EQ(0, pop[2][2]);
    EXPECT_EQ(0, pop[3][2]);
    EXPECT_EQ(1, shoppings);
    EXPECT_EQ(seguinte, aleatorio());
}

// Not tried at all (nothing drawn) unless the two blocks east of it are commercial lots of the
// city: so never from the last two columns.
TEST(CommercialGrowth, ShoppingCenterNeedsTwoLotsEastInsideTheCity) {
    struct caso {
        const char* nome;
        int x;
        int leste1, leste2;
    };
    const caso casos[] = {
        {"a residential lot east", 1, 111, 118},
        {"a lot, then clear terrain", 1, 118, 100},
        {"second-to-last column", 3, 118, 118},
        {"last column", 4, 118, 118},
    };
    for (const caso& c : casos) {
        cidade(5);
        for (int y = 0; y < 5; ++y) matriz[0][y] = 109;   // the west column and the south row,
        for (int x = 0; x < 5; ++x) matriz[x][4] = 109;   // and a spur up to the lot only
        matriz[c.x][3] = 109;
        estx = esty = 0;
        refaz_percurso();
        for (uint8_t* k : comercio) *k = 200;
        shoppings = 0;
        populacao = 2000;
        matriz[c.x][2] = 118;
        matriz[c.x + 1][2] = uint8_t(c.leste1);   // beyond the city on the last columns
        matriz[c.x + 2][2] = uint8_t(c.leste2);
        aleatorio_semente(4);
        cresce_lotes();
        EXPECT_EQ(118, matriz[c.x][2]) << c.nome;
        EXPECT_EQ(0, shoppings) << c.nome;
        EXPECT_EQ(apos(4, 0), aleatorio()) << c.nome;
    }
}

// A counter at 255 cannot count one more: that kind is no longer tried.
TEST(CommercialGrowth, AFullCounterStopsItsKind) {
    lote_comercial(30000, &lojas, 255);
    aleatorio_semente(8);
    cresce_lotes();
    EXPECT_EQ(118, matriz[1][2]);
    EXPECT_EQ(255, lojas);
    EXPECT_EQ(apos(8, 0), aleatorio());
}

// ---------------------------------------------------------------------------------------------

// What a lot grows is seen at once by the blocks after it: the first inhabitants of a year let
// commerce further east open in the same scan.
TEST(GrowthScan, InhabitantsGrownEarlierInTheScanCountForLaterLots) {
    bool abriu = false;
    for (uint32_t s = 1; s <= 200 && !abriu; ++s) {
        cidade(5);
        for (int y = 0; y < 5; ++y) matriz[0][y] = 109;
        for (int x = 1; x < 5; ++x) matriz[x][4] = 109;
        estx = esty = 0;
        refaz_percurso();
        matriz[1][1] = 111;
        matriz[2][3] = 118;
        aleatorio_semente(s);
        cresce_lotes();
        if (matriz[2][3] != 118) {
            abriu = true;
            EXPECT_NE(111, matriz[1][1]);
            EXPECT_GT(populacao, 0);
        }
    }
    EXPECT_TRUE(abriu);
}

// Many years of a city: the population and every counter, kept step by step, always agree with
// the grid, and nothing exceeds its width.
TEST(GrowthScan, CountsKeptStepByStepMatchTheGridOverManyYears) {
    cidade(20);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            if (y % 3 == 0) matriz[x][y] = x % 4 == 0 ? 110 : x % 4 == 1 ? 109 : x % 4 == 2 ? 103 : 101;
            else if (x % 5 == 0) matriz[x][y] = x % 10 == 0 ? 108 : 105;
            else matriz[x][y] = (x + y) % 3 == 0 ? 111 : 118;
        }
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            if (matriz[x][y] >= 103 && matriz[x][y] <= 110 && matriz[x][y] != 106 && matriz[x][y] != 107)
                vida_util[x][y] = uint8_t(10 + (x + y) % 15);
    estx = esty = 0;
    aleatorio_semente(2024);
    int maior = 0;
    for (int ano_ = 1; ano_ <= 40; ++ano_) {
        fecha_ano();
        int soma = 0, contagem[141] = {};
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y) {
                ++contagem[matriz[x][y]];
                if (matriz[x][y] == 112) {
                    soma += pop[x][y];
                    EXPECT_LE(pop[x][y], 5);
                }
                if (matriz[x][y] == 113) {
                    soma += pop[x][y];
                    EXPECT_LE(pop[x][y], 100);
                    EXPECT_GE(andares[x][y], 2);
                }
                if (matriz[x][y] == 111 || matriz[x][y] == 118) {
                    EXPECT_EQ(0, pop[x][y]);
                }
            }
        ASSERT_EQ(soma, populacao) << "year " << ano_;
        EXPECT_EQ(contagem[122], armazens);
        EXPECT_EQ(contagem[119], lojas);
        EXPECT_EQ(contagem[128], restaurantes);
        EXPECT_EQ(contagem[121], postos);
        EXPECT_EQ(contagem[117], supers);
        EXPECT_EQ(contagem[120], salas);
        EXPECT_EQ(contagem[127], hoteis);
        EXPECT_EQ(contagem[115], bancos);
        EXPECT_EQ(contagem[129], shoppings);
        if (populacao > maior) maior = populacao;
    }
    EXPECT_GT(maior, 300) << "the city should have grown";
}

}  // namespace
