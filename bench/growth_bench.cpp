// A year of a full 40 by 40 city (walk, re-rating, accounts, ageing and growth of every lot),
// and the growth scan alone, from the same starting city each time.
#include <benchmark/benchmark.h>
#include <cstring>
#include "model/city_state.h"
#include "model/random.h"
#include "year/budget.h"
#include "year/growth.h"

namespace {

// Snapshot of the city globals, taken once by guarda and put back by restaura before each measured
// iteration; its arrays must keep the element types and GRADE size of the globals, because the
// copies take their byte count from the globals.
struct cidade {
    uint8_t matriz_[GRADE][GRADE], pop_[GRADE][GRADE], vida_[GRADE][GRADE], andares_[GRADE][GRADE];
    float taxas_[GRADE][GRADE];
    int16_t populacao_, ano_;
    uint8_t ano_mandato_;
    float dinheiro_;
    uint8_t contadores[9];
};

// The order fixes which slot of contadores belongs to which counter; the loops in guarda and
// restaura rely on there being nine entries.
uint8_t* const comercio[] = {&armazens, &lojas, &restaurantes, &postos, &supers,
                             &salas, &hoteis, &bancos, &shoppings};

void guarda(cidade& c) {
    std::memcpy(c.matriz_, matriz, sizeof matriz);
    std::memcpy(c.pop_, pop, sizeof pop);
    std::memcpy(c.vida_, vida_util, sizeof vida_util);
    std::memcpy(c.andares_, andares, sizeof andares);
    std::memcpy(c.taxas_, taxas, sizeof taxas);
    c.populacao_ = populacao;
    c.ano_ = ano;
    c.ano_mandato_ = ano_mandato;
    c.dinheiro_ = dinheiro;
    for (int i = 0; i < 9; ++i) c.contadores[i] = *comercio[i];
}

// Puts back only what guarda saved: TAMX, estx, esty and the random seed are not in the snapshot
// and are left as they stand.
void restaura(const cidade& c) {
    std::memcpy(matriz, c.matriz_, sizeof matriz);
    std::memcpy(pop, c.pop_, sizeof pop);
    std::memcpy(vida_util, c.vida_, sizeof vida_util);
    std::memcpy(andares, c.andares_, sizeof andares);
    std::memcpy(taxas, c.taxas_, sizeof taxas);
    populacao = c.populacao_;
    ano = c.ano_;
    ano_mandato = c.ano_mandato_;
    dinheiro = c.dinheiro_;
    for (int i = 0; i < 9; ++i) *comercio[i] = c.contadores[i];
}

// Powered roads on every third row and every fifth column, lots of both kinds in between, and
// ten years already grown.
const cidade& cidade_crescida() {
    // Built on the first call and kept, so both benchmarks share one city and its ten years of
    // growth stay outside their timed loops.
    static cidade c;
    static bool pronta = false;
    if (pronta) return c;
    city_state_reset();
    TAMX = 40;
    for (int x = 0; x < GRADE; ++x)
        for (int y = 0; y < GRADE; ++y) {
            // Rows are tested first, so a crossing such as (5, 3) gets the row's code, 109, and
            // not 108.
            if (y % 3 == 0) {
                matriz[x][y] = x % 2 ? 109 : 110;
                vida_util[x][y] = 20;
            } else if (x % 5 == 0) {
                matriz[x][y] = 108;
                vida_util[x][y] = 20;
            } else {
                // Two lots in three get 111: (1, 1) sums to 2 and gets 111, (1, 2) sums to 3 and
                // gets 118.
                matriz[x][y] = (x + y) % 3 ? 111 : 118;
            }
        }
    estx = esty = 0;
    // A fixed seed before the ten years makes the starting city repeatable between runs.
    aleatorio_semente(1);
    for (int i = 0; i < 10; ++i) fecha_ano();
    guarda(c);
    pronta = true;
    return c;
}

void BM_YearScans40(benchmark::State& state) {
    const cidade& c = cidade_crescida();
    for (auto _ : state) {
        // This restore is inside the timed region, so its copies count towards the year's time.
        restaura(c);
        fecha_ano();
        benchmark::DoNotOptimize(populacao);
    }
    state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_YearScans40)->Unit(benchmark::kMicrosecond);

void BM_GrowthScanEmptyLots40(benchmark::State& state) {
    const cidade& c = cidade_crescida();
    for (auto _ : state) {
        // The restore and the emptying of the lots are kept out of the time, leaving cresce_lotes
        // alone to be measured.
        state.PauseTiming();
        restaura(c);
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y)
                if (!(matriz[x][y] >= 101 && matriz[x][y] <= 110)) {   // every lot empty again
                    matriz[x][y] = (x + y) % 3 ? 111 : 118;
                    pop[x][y] = 0;
                }
        // Set after restaura, which would otherwise bring back the grown city's population.
        populacao = 5000;
        // The shop counters go back to zero to agree with the lots just emptied.
        for (uint8_t* k : comercio) *k = 0;
        state.ResumeTiming();
        cresce_lotes();
        benchmark::DoNotOptimize(populacao);
    }
    // 40 by 40 blocks per scan, so the rate reads as blocks per second.
    state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_GrowthScanEmptyLots40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
