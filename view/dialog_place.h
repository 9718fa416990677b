// Where the game's dialogs open: in the middle of the screen, above the main window.
#pragma once
#include "platform/types.h"

// Gives the dialog the outer size of its template (client area and frame), centred on the
// screen, and keeps it on top.
void centraliza(pf_window dlg);
// Centres the dialog's template client area on the screen with the dialog's top-left corner
// at its top-left corner, keeping the dialog's own size, and keeps it on top.
void centraliza_cliente(pf_window dlg);
// The same for a w by h area (a window whose size is not a template's).
void centraliza_area(pf_window dlg, int w, int h);
