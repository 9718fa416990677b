// The city file dialog: saving and loading "*.cid" files with directory browsing.
#pragma once
#include <cstdint>
#include "platform/types.h"

// Controls of dialog 607.
enum {
    ID_FILE_NAME = 500,    // combo box: the city name, its list the names used so far
    ID_FILE_FILES = 501,   // files of the current directory matching the pattern
    ID_FILE_DIRS = 502,    // its sub-directories, "[name]", the parent "[..]"
    ID_FILE_PATH = 531,    // the current directory
};

// Commands 427 "Save city" and 428 "Load city". A load that succeeded opens the tool bar
// when it is closed.
void salva_cidade();
void carrega_cidade();

// The procedure of dialog 607; it saves or loads as gravar says (1 save, 0 load).
bool PROCDLGDISCO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
