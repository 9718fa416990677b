// The city file dialog: saving and loading "*.cid" files with directory browsing.
#pragma once
#include <cstdint>
#include "platform/types.h"
#include "resources/ids.h"

// The commands "Save city" and "Load city". A load that succeeded opens the tool bar
// when it is closed.
void salva_cidade();
void carrega_cidade();

// The procedure of the city file dialog; it saves or loads as gravar says (1 save, 0 load).
bool PROCDLGDISCO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
