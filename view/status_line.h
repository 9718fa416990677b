// The status line: the last item of the menu bar, with year, popularity, cash, population, credit.
#pragma once
#include <string>

// The text for the current values.
std::string texto_status();
// The text before any city exists, in English (shown through pf_tr).
extern const char kStatusZero[];
// Replaces the status item of the menu bar with the current text and redraws the menu bar.
void atualiza_status();
// Replaces the status item with the fixed zero text (a new city, the start-up).
void status_zero();
