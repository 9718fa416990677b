// The block information dialog (it comes with the information dialogs).
#include "dialogs/block_info.h"

bool PROCDLGINFO(pf_window, unsigned, uintptr_t, intptr_t) { return false; }
void informacao_bloco(int, int) {}
