// The "Information" dialog (600) of a right click on a block: what stands there and its figures.
#pragma once
#include <cstdint>
#include "platform/types.h"

// Controls of template 600: the four lines, top to bottom, and the panel of the picture area.
enum { ID_INFO_LINE_1 = 500, ID_INFO_LINE_2 = 501, ID_INFO_LINE_3 = 502, ID_INFO_LINE_4 = 508,
       ID_INFO_PICTURE_PANEL = 103 };
// The decorative picture drawn in the picture area, and where it goes in the client area.
enum { PIC_INFO = 1103, INFO_PICTURE_X = 8, INFO_PICTURE_Y = 8, INFO_PICTURE_W = 420,
       INFO_PICTURE_H = 264 };

// Describes block (blocox, blocoy) when it opens; OK and Cancel close it and set blocox to -1.
bool PROCDLGINFO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
// Called by the main window for every right press at client pixel (px, py): opens the dialog
// for the block under it, or does nothing outside the city.
void informacao_bloco(int px, int py);
