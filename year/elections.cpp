// Elections, the end of a game and the objectives of the mandate.
#include "platform/translate.h"
#include "view/dialog_place.h"
#include "year/elections.h"
#include "construction/tools.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "persistence/city_arrival.h"
#include "platform/window.h"
#include "records/top_ten.h"
#include "resources/ids.h"
#include "view/messages.h"
#include "year/budget.h"

namespace {

// The growth of the mandate, shown whatever the outcome.
void linhas_do_mandato(pf_window dlg) {
    pf_set_item_text(dlg, ID_RESULT_GROWTH_1, pf_trf(N_("Population: %1 -> %2"), {texto_formatado("%d", int(pop_ant)), texto_formatado("%d", int(populacao))}));
    // The first mandate started from nothing, whatever the objective says.
    if (ano == 4)
        pf_set_item_text(dlg, ID_RESULT_GROWTH_2, pf_trf(N_("Cash: 0.00 -> %1"), {texto_formatado("%.2f", double(dinheiro))}));
    else
        pf_set_item_text(dlg, ID_RESULT_GROWTH_2,
                         pf_trf(N_("Cash: %1 -> %2"),
                                {texto_formatado("%.2f", double(dinheiro_ant)), texto_formatado("%.2f", double(dinheiro))}));
}

void resultado(pf_window dlg) {
    centraliza(dlg);
    ano_mandato = 0;
    fim = 0;
    if (popularidade >= 50.0f) {
        pf_set_window_text(dlg, pf_tr(N_("Congratulations, you were re-elected!")));
        pf_set_item_text(dlg, ID_RESULT_TEXT,
                         popularidade == 100.0f
                             ? std::string(pf_tr(N_("Everybody wants you for being the mayor again!")))
                             : pf_trf(N_("%1% of the electors wants you for being the mayor again"),
                                      {texto_formatado("%.1f", double(popularidade))}));
        linhas_do_mandato(dlg);
        pop_ant = populacao;
        dinheiro_ant = dinheiro;
    } else {
        pf_set_window_text(dlg, pf_tr(N_("You were not re-elected")));
        pf_set_item_text(dlg, ID_RESULT_TEXT,
                         popularidade == 0.0f
                             ? std::string(pf_tr(N_("No one wants you for being the mayor again")))
                             : pf_trf(N_("Only %1% of the electors wants you for being the mayor again"),
                                      {texto_formatado("%.1f", double(popularidade))}));
        linhas_do_mandato(dlg);
        fim = 1;
        fecha_barra();
    }
}

}  // namespace

bool PROCDLGRESULTADO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    switch (msg) {
    case PF_INITDIALOG:
        resultado(dlg);
        return true;
    case PF_COMMAND:
        switch (word) {
        case ID_OK:
        case ID_CANCEL:
            pf_end_dialog(dlg, int(word));
            return true;
        case ID_RESULT_PICTURE:   // the city picture is only decoration
            return true;
        }
        return false;
    }
    return false;
}

bool eleicao(pf_window dono) {
    if (pf_dialog_box(DLG_RESULT, dono, PROCDLGRESULTADO) == -1) return false;
    if (fim == 1) fim_de_jogo();
    return true;
}

void fim_de_jogo() {
    recorde_fim_de_jogo();
    // The game is over even when a records dialog could not be shown: it has said so itself.
    construtor = 0;
    // A lost game can no longer build, open the tool bar, save, look at the objectives or
    // pass a year.
    comandos_da_cidade(false);
}

bool PROCDLGANTERIOR(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    switch (msg) {
    case PF_INITDIALOG:
        centraliza(dlg);
        pf_set_item_text(dlg, ID_OBJECTIVE_POPULATION, texto_formatado("%d", int(pop_ant)));
        pf_set_item_text(dlg, ID_OBJECTIVE_CASH, texto_formatado("D$%.2f", double(dinheiro_ant)));
        return true;
    case PF_COMMAND:
        if (word != ID_OK && word != ID_CANCEL) return false;
        pf_end_dialog(dlg, int(word));
        return true;
    }
    return false;
}

void mostra_objetivos() {
    if (pf_dialog_box(DLG_OBJECTIVES, hmae, PROCDLGANTERIOR) == -1) erro_dialogo(hmae);
}
