// The scroll window (its quarters come with the map).
#include "shell/scroll_window.h"
#include "platform/window.h"

intptr_t PROCJANFILHA(pf_window w, unsigned msg, uintptr_t word, intptr_t lng) {
    return pf_default_proc(w, msg, word, lng);
}

void abre_scroll() {}
void cria_scroll() {}
void repinta_scroll() {}
void fecha_scroll() {}
