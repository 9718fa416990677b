// The "Information" dialog of a right click on a block: what stands there and its figures.
#pragma once
#include <cstdint>
#include "platform/types.h"
#include "resources/ids.h"

// Where the decorative picture goes in the client area.
enum { INFO_PICTURE_X = 8, INFO_PICTURE_Y = 8, INFO_PICTURE_W = 420,
       INFO_PICTURE_H = 264 };

// Describes block (blocox, blocoy) when it opens; OK and Cancel close it and set blocox to -1.
bool PROCDLGINFO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
// Called by the main window for every right press at client pixel (px, py): opens the dialog
// for the block under it, or does nothing outside the city.
void informacao_bloco(int px, int py);
