// Drawing the map: tile pictures, grid lines, entrance arrow and red mark.
#pragma once
#include "platform/types.h"

// A newly loaded picture for a tile code (the caller releases it); 0 for codes without one.
pf_picture retbmp(int code);
// Called by the main window's paint while blocox is not -2: draws what blocox asks for.
void Desenha();
