// The annual budget: a year passes while the dialog initialises; the player reads the
// accounts and closes it, which may bring the election.
#include "view/dialog_place.h"
#include "year/budget.h"
#include <cstdint>
#include <cstdio>
#include <vector>
#include "model/city_history.h"
#include "model/city_state.h"
#include "model/road_walk.h"
#include "model/tile_catalogue.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/animation.h"
#include "view/map_view.h"
#include "view/messages.h"
#include "view/status_line.h"
#include "year/ageing.h"
#include "year/elections.h"
#include "year/growth.h"

namespace {

// The accounts the open budget dialog shows, for the history when it closes.
contas_do_ano g_contas{};

// The year's end in the city's history: the figures the dialog showed, the population and the
// popularity it left.
void registra_ano(const contas_do_ano& c) {
    ano_historia a;
    a.ano = ano;
    a.populacao = populacao;
    a.dinheiro = c.agora;
    a.popularidade = popularidade;
    a.credito = credito;
    a.impostos = c.impostos;
    a.juros = c.juros;
    a.folha = c.folha;
    a.manut_bomba = c.manut_bomba;
    a.manut_energia = c.manut_energia;
    a.despesas = c.despesas;
    historia_acrescenta(a);
}

// A cost charged to the cash; the line shows it negative.
float cobra(double custo) {
    float linha = em_dinheiro(custo);
    dinheiro = em_dinheiro(double(dinheiro) - double(linha));
    return 0.0f - linha;
}

}  // namespace


std::string valor(float v) { return texto_formatado("%.2f", v == 0.0f ? 0.0 : double(v)); }

contas_do_ano faz_contas() {
    contas_do_ano c{};
    c.antes = dinheiro;

    // Debts pay 10% a year; cash in hand earns nothing.
    if (dinheiro < 0.0f) {
        c.juros = float(double(dinheiro) / 100.0 * 10.0);
        dinheiro = em_dinheiro(double(dinheiro) + double(c.juros));
    }

    const int area_const = conta_blocos(TILE_BUILT);
    const int area_luz = conta_blocos(TILE_ROAD | TILE_POWERED);

    c.folha = cobra(area_const * 1.5 + escolas * 30.0 + hospitais * 100.0 + policias * 60.0 + creches * 15.0 +
                    prefeitura * 50.0 + pracas * 4.0 + portos * 15.0 + buses * 15.0);

    // A pump demanded at this year's end is free this year. Never fewer than no pumps: a
    // demanded pump that was not built must not turn the maintenance into an income.
    int bombas_pagas = int(bombas) - int(bomba_nova);
    if (bombas_pagas < 0) bombas_pagas = 0;
    bomba_nova = 0;
    c.manut_bomba = cobra(bombas_pagas * 5.0);

    c.manut_energia = cobra(area_luz * 1.0);

    c.despesas = cobra(populacao * 0.35 + escolas * 25.0 + hospitais * 50.0 + pracas * 2.0 + policias * 30.0);

    // Commerce that is built (not the lots); a shopping center by its west block only.
    const int area_com = conta_blocos(TILE_COMMERCE);

    // Each block pays as soon as it is reached; every port unit pays the same share of the trade.
    for (int x = 0, n = lado_cidade(); x < n; ++x)
        for (int y = 0; y < n; ++y) {
            if (pop[x][y] == 0) continue;
            double imposto = imposto_do_bloco(x, y, area_com);
            dinheiro = em_dinheiro(double(dinheiro) + imposto);
            c.impostos = em_dinheiro(double(c.impostos) + imposto);
        }
    c.agora = dinheiro;
    return c;
}

contas_do_ano fecha_ano() {
    const float antes = dinheiro;
    // A year never wraps: a damaged file's 255 years of mandate still end in an election
    // now, and the last year a 16-bit count can hold stays the score.
    if (ano < INT16_MAX) ++ano;
    if (ano_mandato < UINT8_MAX) ++ano_mandato;
    refaz_percurso();
    reavalia_construcoes();
    contas_do_ano c = faz_contas();
    c.antes = antes;
    envelhece();
    cresce_lotes();
    return c;
}

bool PROCDLGORCAMENTO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    switch (msg) {
    case PF_INITDIALOG: {
        centraliza(dlg);
        para_trafego();
        const contas_do_ano c = fecha_ano();
        g_contas = c;
        pf_set_item_text(dlg, ID_BUDGET_CASH_BEFORE, valor(c.antes));
        pf_set_item_text(dlg, ID_BUDGET_INTEREST, valor(c.juros));
        pf_set_item_text(dlg, ID_BUDGET_TAXES, valor(c.impostos));
        pf_set_item_text(dlg, ID_BUDGET_CASH_NOW, valor(c.agora));
        pf_set_item_text(dlg, ID_BUDGET_PAY_ROLL, valor(c.folha));
        pf_set_item_text(dlg, ID_BUDGET_PUMPS, valor(c.manut_bomba));
        pf_set_item_text(dlg, ID_BUDGET_EXPENSES, valor(c.despesas));
        pf_set_item_text(dlg, ID_BUDGET_POWER, valor(c.manut_energia));
        return true;
    }
    case PF_COMMAND:
        if (word != ID_OK && word != ID_CANCEL) return false;
        calcula_popularidade();
        registra_ano(g_contas);
        // A mandate ends at its fourth year (a city file with a larger count holds it at once).
        if (ano_mandato >= 4 && !eleicao(dlg)) {
            erro_dialogo(dlg);
            return true;
        }
        pf_end_dialog(dlg, int(word));
        atualiza_status();
        redesenha_mapa();
        reinicia_trafego();
        return true;
    }
    return false;
}
