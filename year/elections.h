// Elections every fourth year, the end of a game, and the objectives dialog.
#pragma once
#include <cstdint>
#include "platform/types.h"

// "Objectives" (CMD_OBJECTIVES): the population and cash to beat at the next election.
void mostra_objetivos();

// The election at the end of a mandate, opened by the budget when the player closes it:
// the result dialog (602) over `dono`, then, after a defeat, the records and the end of the
// game. False when the result dialog cannot be created (nothing has changed then).
bool eleicao(pf_window dono);

// A lost election, once its result has been read: the records when the years beat the top
// ten's last entry, then no tool and the game's commands grayed.
void fim_de_jogo();

// The election result (602) and the objectives (606).
bool PROCDLGRESULTADO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
bool PROCDLGANTERIOR(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
