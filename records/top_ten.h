// The top-ten list of each grid size: the start-up check, "The Top Ten" and a game's end.
#pragma once
#include <cstdint>
#include "platform/types.h"

// Run by the main window's creation before the about box: reads ultimo from the 40x40 list.
void verifica_recordes_inicio();
// The command "The Top Ten".
void mostra_recordes();
// A lost election: the name entry and the list when the years beat the bar.
void recorde_fim_de_jogo();
// ultimo from the list of the city's size (a new city, a load); 0 when that list cannot be read.
void atualiza_ultimo();

// The top-ten dialog and the name entry.
bool PROCDLGRECORDES(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
bool PROCDLGENTRA_NOME(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
