// Autosave: the city being played is written to a per-user state folder when the player
// exits, when a year has passed and when the game is made to end (the desktop session, a
// signal, the display gone), keeping the two previous generations; `--continue` loads the
// newest whole one back at start-up.
#pragma once
#include <string>
#include <vector>
#include "persistence/city_arrival.h"   // cidade_em_jogo(): only a city in play is written

// Off until turned on: the desktop game turns it on, a batch script with "autosave on".
void autosave_liga(bool ligado);
bool autosave_ligado();

// The folder: $XDG_STATE_HOME/terracidadela, else ~/.local/state/terracidadela; empty when
// neither can be named (no autosave is written then, never into the game directory).
std::string pasta_autosave();
// The generations, newest first: autosave.cid, autosave.1.cid, autosave.2.cid in the folder.
std::string arquivo_autosave(int geracao);
// Where a damaged generation is set aside (once: a later one takes its place).
std::string arquivo_autosave_danificado();

// Writes the city being played as the newest generation. The folder is locked (flock on the
// folder) while the generations change; the new one is written whole under a name of its own, then
// the whole older ones move down one (the oldest goes) and it takes the newest name; a damaged
// generation is set aside, never moved down. Silent: a failure changes nothing in memory, and
// `motivo_autosave()` says why. True when the newest generation now holds this city (also
// when it held it already); false, with no reason, when no city is in play or autosave is off.
bool grava_autosave();
// Why the last `grava_autosave()` failed, as the player reads it; empty when it did not.
const std::string& motivo_autosave();
// The autosave of a year's end: a failure is told once a run, in a box of the game's own.
void grava_autosave_do_ano();
// The autosave of "Exit": true when the game may end (kept, or the player ends it anyway after
// being told why the city could not be kept); false to go back to the game.
bool grava_autosave_da_saida();

// Start-up: under the lock, a whole new generation that a killed game left under its temporary
// name takes its place as the newest, and the folder's leftovers are cleaned as the game
// folder's are. Nothing is made when the folder is not there.
void arruma_autosave();

// Every file --continue would consider, in the order they were written, newest first: a whole
// generation that a kill left under its temporary name, then autosave.cid, .1, .2; with, for
// each, why it would be refused ("" when it is a whole city; "missing" when not there).
struct candidato_autosave {
    std::string arquivo;
    std::string recusa;
};
std::vector<candidato_autosave> candidatos_autosave();

// True when a generation is there to continue (it may still prove unreadable).
bool ha_autosave();
// "Continue the last city" in the Game menu: enabled while there is an autosave.
void atualiza_item_continuar();

// `--continue`: asked by the launcher before the game starts.
void pede_continuacao(bool pede);
bool continuacao_pedida();
// Loads the newest whole candidate as the file dialog's load would (menus, tool bar, walk and
// traffic). With none, it says so; with none whole, the load of the newest says why it is
// refused, and each candidate refused is named with its reason on standard error. False then.
bool continua_partida();
