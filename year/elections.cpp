// Elections, the end of a game and the objectives of the mandate.
#include "view/dialog_place.h"
#include "year/elections.h"
#include "construction/tools.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "records/top_ten.h"
#include "resources/ids.h"
#include "view/messages.h"
#include "year/budget.h"

namespace {

// What a lost game can no longer do: build, open the tool bar, save, look at the objectives,
// pass a year.
const int kComandosDoJogo[] = {
    CMD_ROAD, CMD_TOOLS_BAR, CMD_SAVE, CMD_OBJECTIVES, CMD_PAVING, CMD_PASS_YEAR, CMD_ASPHALT,
    CMD_RESIDENTIAL, CMD_COMMERCIAL, CMD_PUMP, CMD_SCHOOL, CMD_PARK, CMD_POLICE, CMD_NURSERY,
    CMD_PORT, CMD_BUS, CMD_CITY_HALL, CMD_HOSPITAL, CMD_POWER, CMD_REMOVE_PAVING, CMD_PUT_PAVING,
    CMD_DEMOLISH,
};


// The growth of the mandate, shown whatever the outcome.
void linhas_do_mandato(pf_window dlg) {
    pf_set_item_text(dlg, ID_RESULT_GROWTH_1, texto_formatado("Population: %d -> %d", int(pop_ant), int(populacao)));
    // The first mandate started from nothing, whatever the objective says.
    if (ano == 4)
        pf_set_item_text(dlg, ID_RESULT_GROWTH_2, texto_formatado("Cash: 0.00 -> %.2f", double(dinheiro)));
    else
        pf_set_item_text(dlg, ID_RESULT_GROWTH_2,
                         texto_formatado("Cash: %.2f -> %.2f", double(dinheiro_ant), double(dinheiro)));
}

void resultado(pf_window dlg) {
    centraliza(dlg, 560, 448);
    ano_mandato = 0;
    fim = 0;
    if (popularidade >= 50.0f) {
        pf_set_window_text(dlg, "Congratulations, you were re-elected!");
        pf_set_item_text(dlg, ID_RESULT_TEXT,
                         popularidade == 100.0f
                             ? std::string("Everybody wants you for being the mayor again!")
                             : texto_formatado("%.1f%% of the electors wants you for being the mayor again",
                                               double(popularidade)));
        linhas_do_mandato(dlg);
        pop_ant = populacao;
        dinheiro_ant = dinheiro;
    } else {
        pf_set_window_text(dlg, "You were not re-elected");
        pf_set_item_text(dlg, ID_RESULT_TEXT,
                         popularidade == 0.0f
                             ? std::string("No one wants you for being the mayor again")
                             : texto_formatado("Only %.1f%% of the electors wants you for being the mayor again",
                                               double(popularidade)));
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
    pf_menu m = pf_get_menu(hmae);
    for (int id : kComandosDoJogo) pf_enable_menu_item(m, id, PF_ITEM_GRAYED);
    pf_draw_menu_bar(hmae);
}

bool PROCDLGANTERIOR(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    switch (msg) {
    case PF_INITDIALOG:
        centraliza(dlg, 244, 176);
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
