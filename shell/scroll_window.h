// The scroll window of a 40 by 40 city: class "Scroll" and its procedure.
#pragma once
#include <cstdint>
#include "platform/types.h"

intptr_t PROCJANFILHA(pf_window w, unsigned msg, uintptr_t word, intptr_t lng);
// Command 437 "Scroll Bar".
void abre_scroll();
