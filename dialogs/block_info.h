// The "Information" dialog of a right click on a block.
#pragma once
#include <cstdint>
#include "platform/types.h"

bool PROCDLGINFO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
// A right press on the map at client pixel (px, py).
void informacao_bloco(int px, int py);
