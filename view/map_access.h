// The map told to assistive technology: a table of the blocks in view, each named by its
// sentence, the keyboard cursor's block as the focused cell.
#pragma once
#include <string>
#include "platform/types.h"

// Shows the client area of main window w as that table (called once the window exists).
void mapa_acessivel(pf_window w);
// Says a short text at once, as news of the cursor's block (what a tool did there).
void anuncia_no_mapa(const std::string& text);
