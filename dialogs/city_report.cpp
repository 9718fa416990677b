// The city report: the figures the budget and objectives dialogs showed, in one place, and
// a preview of the next year's end.
#include "dialogs/city_report.h"
#include "dialogs/graphs_window.h"
#include "model/city_history.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/dialog_place.h"
#include "view/messages.h"
#include "view/text_format.h"
#include "year/budget.h"
#include "year/year_end.h"

// Builds the city report as a list of text lines and shows it in a modal dialog. The lines are
// composed afresh from the history, the city's state and the year-end check each time the dialog
// initialises, so nothing is cached between openings. Composing knows nothing of the dialog's
// size; the dialog procedure cuts the list to fit and hands each line to its own text item.
std::vector<std::string> linhas_do_relatorio() {
    std::vector<std::string> l;
    const std::vector<ano_historia>& h = historia();
    if (h.empty()) {
        l.push_back(historia_desde() > 0 ? pf_tr(N_("The last budget is not in the city's history."))
                                         : pf_tr(N_("No year has ended yet.")));
    } else {
        // back() needs the non-empty history tested above; it is the entry added last.
        const ano_historia& a = h.back();
        auto v = [](double x) { return valor(float(x)); };
        l.push_back(pf_trf(N_("Budget of year %1:"), {std::to_string(a.ano)}));
        l.push_back("  " + pf_trf(N_("Bank interest (10%% per year): %1"), {v(a.juros)}));
        l.push_back("  " + pf_trf(N_("Pay roll: %1"), {v(a.folha)}));
        l.push_back("  " + pf_trf(N_("Water pump maintenance: %1"), {v(a.manut_bomba)}));
        l.push_back("  " + pf_trf(N_("Power bill: %1"), {v(a.manut_energia)}));
        l.push_back("  " + pf_trf(N_("Education, security, health, etc... : %1"), {v(a.despesas)}));
        l.push_back("  " + pf_trf(N_("Colected taxes: %1"), {v(a.impostos)}));
        l.push_back("  " + pf_trf(N_("Cash now: %1"), {v(a.dinheiro)}));
    }
    // The services the player went on without at a year's end.
    const struct {
        const uint8_t* falta;
        const char* nome;
    } faltas[] = {{&falta_policia, N_("police")}, {&falta_escola, N_("school")}, {&falta_hospital, N_("hospital")},
                  {&falta_praca, N_("park")},     {&falta_creche, N_("nursery")}, {&falta_bus, N_("bus")}};
    std::string lista;
    // The separator goes in only once the list has a name: police and park lacking gives "police,
    // park".
    for (const auto& f : faltas)
        if (*f.falta) lista += (lista.empty() ? "" : ", ") + std::string(pf_tr(f.nome));
    l.push_back(pf_trf(N_("Lacking since a year's end: %1"), {lista.empty() ? std::string(pf_tr(N_("nothing"))) : lista}));
    l.push_back(pf_trf(N_("Objectives of the mandate: population over %1, cash over D$%2"),
                       {std::to_string(int(pop_ant)), texto_formatado("%.2f", double(dinheiro_ant))}));
    // Year 1 of the mandate gives 3 and year 3 gives 1, which has its own sentence below; from
    // year 4 on it stays 0, never negative.
    const int faltam = ano_mandato < 4 ? 4 - ano_mandato : 0;
    l.push_back(faltam == 1 ? std::string(pf_tr(N_("The election comes at the next year's end.")))
                            : pf_trf(N_("Years to the next election: %1"), {std::to_string(faltam)}));
    l.push_back(pf_trf(N_("History: %1"), {status_dos_graficos()}));
    l.push_back(pf_tr(N_("Before the next year:")));
    std::vector<std::string> pede = o_que_o_ano_pede();
    if (pede.empty()) l.push_back("  " + std::string(pf_tr(N_("nothing: the year can pass."))));
    for (const std::string& p : pede) l.push_back("  " + p);
    return l;
}

bool PROCDLGRELATORIO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    switch (msg) {
    case PF_INITDIALOG: {
        centraliza(dlg);
        std::vector<std::string> l = linhas_do_relatorio();
        // With a budget there are at least 14 lines: 8 for it, 5 fixed and 1 or more requests. On
        // overflow the last line kept gives way to the "more" mark, so 2 lines too many hide 3.
        if (l.size() > REPORT_LINES) {
            l.resize(REPORT_LINES);
            l.back() = "  " + std::string(pf_tr(N_("... and more")));
        }
        // The text items' ids must run on without gaps from the first, in the order of the lines.
        for (size_t i = 0; i < l.size(); ++i) pf_set_item_text(dlg, ID_REPORT_FIRST_LINE + int(i), l[i]);
        return true;
    }
    case PF_COMMAND:
        if (word != ID_OK && word != ID_CANCEL) return false;
        pf_end_dialog(dlg, int(word));
        return true;
    }
    return false;
}

void mostra_relatorio() {
    // The procedure ends the dialog with the id of the button, so -1 is left to mean that it could
    // not open.
    if (pf_dialog_box(DLG_REPORT, hmae, PROCDLGRELATORIO) == -1) erro_dialogo(hmae);
}
