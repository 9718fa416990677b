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
    float antes;          // cash before the year ("Cash before:")
    float agora;          // cash after the accounts ("Cash now:")
};

// The accounts of the year (interest, pay roll, pumps, power, expenses, taxes), charged to
// and paid into dinheiro one after the other; consumes bomba_nova. Run by fecha_ano after the
// re-rating of the buildings.
contas_do_ano faz_contas();

// One year of the city, in its order: the year and mandate counts advance (never wrapping),
// the road walk is rebuilt, houses and shops are re-rated, the accounts are drawn up, roads and
// buildings age and the lots grow. Returns the accounts with the cash before and after them.
// Shows nothing and leaves the traffic alone: the budget dialog runs it while it opens (with
// the traffic stopped) and shows what it returns; the popularity and the election wait for the
// player to close the dialog.
contas_do_ano fecha_ano();

// An amount as the year's dialogs show it: "%.2f", never "-0.00" for nothing.
std::string valor(float v);

// Opened by "Pass an year" once the checks passed. Its initialisation stops the traffic, has
// fecha_ano do the whole year and shows the accounts; closing it computes the popularity, holds
// the election at the end of a mandate, and redraws the city with the traffic running again.
bool PROCDLGORCAMENTO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
