// The mayor's popularity, recomputed from scratch when the budget dialog closes. Every step is
// worked in double precision and stored into the 32-bit popularidade, as the figures shown on
// the status line and judged by the election are.
#include "model/city_state.h"
#include "year/ageing.h"

namespace {

void limita(float& p) {
    if (p < 0.0f) p = 0.0f;
    if (p > 100.0f) p = 100.0f;
}

}  // namespace

void calcula_popularidade() {
    float& p = popularidade;
    const double d = dinheiro, a = dinheiro_ant;

    // Cash against the start of the mandate.
    if (a < 0)
        p = float((d - a) / -a);
    else if (a == 0)
        p = d == 0 ? 0.0f : d < 0 ? -0.5f : 0.5f;
    else
        p = float((d - a) / a);
    if (p == 0.0f) p = 0.01f;
    if (p > 100.0f) p = 100.0f;

    // Population against the start of the mandate.
    if (pop_ant != 0) {
        float aux_pop = float(double(populacao - pop_ant) / pop_ant);
        if (aux_pop > 100.0f) aux_pop = 100.0f;
        p = float(aux_pop * 0.7 + p * 0.3);
    } else if (populacao == 0) {
        p = 0.0f;
    } else {
        p = float(p * 0.3 + double(0.25f));
    }
    p = float(double(p) * double(100.0f));

    if (nivel == 0) p = float(double(p) + double(50.0f));
    if (nivel == 1) p = float(double(p) + double(25.0f));
    limita(p);

    // Services the player went on without.
    if (falta_escola) p = float(p - 8.0);
    if (falta_praca) p = float(p - 4.0);
    if (falta_policia) p = float(p - 8.0);
    if (falta_creche) p = float(p - 4.0);
    if (falta_bus) p = float(p - 4.0);
    if (falta_hospital) p = float(p - 12.0);

    // Deforestation: a tenth of the rate the block information shows. The divisor is kept at 1
    // or more for a city too small to have one.
    int divisor = TAMX * TAMX / 8;
    if (divisor < 1) divisor = 1;
    p = float(double(p) - double(desmat) * double(10.0f) / divisor);
    limita(p);
}
