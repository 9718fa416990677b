// The read-me: "readme.1st" in the desktop's text viewer, or in the game's own window when
// no viewer can be started.
#pragma once
#include <cstdint>
#include "platform/types.h"

// Opens "readme.1st" of the current directory: in the viewer when one starts, else in the
// read-me window; a missing file is told to the player. Called once the notice has closed,
// and by F1 in the main window.
void abre_leiame();

bool PROCDLGLEIAME(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
