// The annual budget (dialog 601): the year's accounts, and the order of everything a year does.
#pragma once
#include "view/text_format.h"
#include <cstdint>
#include <string>
#include "platform/types.h"

// The lines of one budget, as the dialog shows them: the costs negative (or 0), the taxes positive.
struct contas_do_ano {
    float juros;          // bank interest on a debt
    float folha;          // pay roll
    float manut_bomba;    // water pump maintenance
    float manut_energia;  // power bill
    float despesas;       // education, security, health
    float impostos;       // collected taxes
};

// The accounts of the year (interest, pay roll, pumps, power, expenses, taxes), charged to
// and paid into dinheiro one after the other; consumes bomba_nova. Run by the budget dialog
// after the re-rating of the buildings.
contas_do_ano faz_contas();

// An amount as the year's dialogs show it: "%.2f", never "-0.00" for nothing.
std::string valor(float v);

// Opened by "Pass an year" once the checks passed. Its initialisation does the whole year
// (walk, re-rating, accounts, ageing, growth); closing it computes the popularity, holds the
// election at the end of a mandate, and redraws the city with the traffic running again.
bool PROCDLGORCAMENTO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
