// The About box (604) and the "Important Informations!!!" notice (609), with their animation.
#pragma once
#include <cstdint>
#include "platform/types.h"

bool PROCDLGSOBRE(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
bool PROCDLGIMPINFO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
// Commands 416 and 430.
void mostra_sobre();
void mostra_aviso_importante();
