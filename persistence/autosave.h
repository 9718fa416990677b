// Autosave: the city being played is written to a per-user state folder when the player
// exits, when a year has passed and when the desktop session ends, keeping the two previous
// generations; `--continue` loads the newest readable one back at start-up.
#pragma once
#include <string>
#include "persistence/city_arrival.h"   // cidade_em_jogo(): only a city in play is written

// Off until turned on: the desktop game turns it on, a batch script with "autosave on".
void autosave_liga(bool ligado);
bool autosave_ligado();

// The folder: $XDG_STATE_HOME/terracidadela, else ~/.local/state/terracidadela; empty when
// neither can be named (no autosave is written then, never into the game directory).
std::string pasta_autosave();
// The generations, newest first: autosave.cid, autosave.1.cid, autosave.2.cid in the folder.
std::string arquivo_autosave(int geracao);


// Writes the city being played as the newest generation, through the same safe rewrite as
// a save; the older generations move down one only once the new file is complete. Silent:
// a failure shows nothing and changes nothing in memory, and the next occasion tries again.
// True when the newest generation now holds this city (also when it held it already).
bool grava_autosave();

// True when a generation is there to continue (it may still prove unreadable).
bool ha_autosave();
// "Continue the last city" in the Game menu: enabled while there is an autosave.
void atualiza_item_continuar();

// `--continue`: asked by the launcher before the game starts.
void pede_continuacao(bool pede);
bool continuacao_pedida();
// Loads the newest readable generation as the file dialog's load would (menus, tool bar,
// walk and traffic). With none, or none readable, it says why and returns false.
bool continua_partida();
