// The city report (612): the last year's budget lines, the lacks the year's end found, the
// objectives of the mandate and the years to the next election, then "Before the next year":
// what the year's end would ask for now. "City report" in the View menu opens it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/types.h"

bool PROCDLGRELATORIO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
void mostra_relatorio();
// The report's lines, as the dialog shows them.
std::vector<std::string> linhas_do_relatorio();
