// Where the game's dialogs open: in the middle of the screen, above the main window.
#pragma once
#include "platform/types.h"

// Gives the dialog a size of w by h pixels, centred on the screen, and keeps it on top.
void centraliza(pf_window dlg, int w, int h);
// Centres a w by h area on the screen with the dialog's top-left corner at its top-left corner,
// keeping the dialog's own size (dialogs whose template is larger or smaller than the area
// the game centres), and keeps it on top.
void centraliza_area(pf_window dlg, int w, int h);
