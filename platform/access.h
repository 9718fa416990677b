// What assistive technology (a screen reader) is told of a window whose client area shows a
// table of cells (the map): its rows and columns, each cell's name, the keyboard's cell, and
// short texts said at once. The game answers through two functions it registers.
#pragma once
#include <string>
#include "platform/types.h"

struct pf_grid {
    int rows = 0, columns = 0;                 // no rows: the window shows no table now
    int cell_w = 0, cell_h = 0;                // one cell in client pixels, the first at (0, 0)
    int focus_row = -1, focus_column = -1;     // the keyboard's cell, -1 when there is none
};
// The table of the moment, and one cell's name: one short sentence.
typedef pf_grid (*pf_grid_shape)(pf_window w);
typedef std::string (*pf_cell_name)(pf_window w, int row, int column);

// Shows w's client area to assistive technology as a table named `title`; null functions
// show none.
void pf_set_grid(pf_window w, pf_grid_shape shape, pf_cell_name name, const std::string& title);
bool pf_has_grid(pf_window w);
std::string pf_grid_title(pf_window w);
// The table of the moment (no rows when w has none).
pf_grid pf_grid_of(pf_window w);
// The name of one cell; empty outside the table.
std::string pf_grid_cell_name(pf_window w, int row, int column);
// The table's rows, columns or every cell changed (another view, another city).
void pf_grid_changed(pf_window w);
// The keyboard's cell moved, or it appeared or went.
void pf_grid_focus_moved(pf_window w);
// A short text said at once, as news of w's keyboard cell (what a tool did there).
void pf_announce(pf_window w, const std::string& text);
