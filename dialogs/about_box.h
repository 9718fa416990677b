// The About box and the "Important Informations!!!" notice, with their animation.
#pragma once
#include <cstdint>
#include "platform/types.h"

bool PROCDLGSOBRE(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
bool PROCDLGIMPINFO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
// The commands "About" and "Important Informations!!!".
void mostra_sobre();
void mostra_aviso_importante();
