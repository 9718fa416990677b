// The table of cells a window shows to assistive technology, kept with the window's record.
#include "platform/access.h"
#include "platform/backend.h"
#include "platform/internal.h"

// Stores the two functions and the title a window registers, and asks those functions afresh for
// each question, so no row, cell or name is cached here. The functions are kept as a pair or not
// at all: one null clears both, and the queries then answer as for a window without a table. News
// reaches the backend only while one is set and the window exists.
void pf_set_grid(pf_window w, pf_grid_shape shape, pf_cell_name name, const std::string& title) {
    pf_win* win = pf_find(w);
    if (!win) return;
    win->grid_shape = shape && name ? shape : nullptr;
    win->cell_name = shape && name ? name : nullptr;
    win->grid_title = title;
    pf_grid_changed(w);
}

std::string pf_grid_title(pf_window w) {
    const pf_win* win = pf_find(w);
    return win && win->grid_shape ? win->grid_title : std::string();
}

bool pf_has_grid(pf_window w) {
    const pf_win* win = pf_find(w);
    return win && win->grid_shape;
}

pf_grid pf_grid_of(pf_window w) {
    const pf_win* win = pf_find(w);
    if (!win || !win->grid_shape) return pf_grid{};
    pf_grid g = win->grid_shape(w);
    // A table with no cells, or cells of no size, is no table.
    if (g.rows <= 0 || g.columns <= 0 || g.cell_w <= 0 || g.cell_h <= 0) return pf_grid{};
    // One coordinate out of range clears both, so a caller sees a whole cell or none.
    if (g.focus_row < 0 || g.focus_column < 0 || g.focus_row >= g.rows || g.focus_column >= g.columns)
        g.focus_row = g.focus_column = -1;
    return g;
}

std::string pf_grid_cell_name(pf_window w, int row, int column) {
    const pf_win* win = pf_find(w);
    if (!win || !win->cell_name) return std::string();
    pf_grid g = pf_grid_of(w);
    // A table refused by pf_grid_of has 0 rows, so even cell (0, 0) stops here.
    if (row < 0 || column < 0 || row >= g.rows || column >= g.columns) return std::string();
    return win->cell_name(w, row, column);
}

void pf_grid_changed(pf_window w) {
    if (pf_backend* b = pf_backend_now(); b && pf_find(w)) b->grid_changed(w);
}

void pf_grid_focus_moved(pf_window w) {
    if (pf_backend* b = pf_backend_now(); b && pf_find(w)) b->grid_focus_moved(w);
}

void pf_announce(pf_window w, const std::string& text) {
    if (pf_backend* b = pf_backend_now(); b && pf_find(w) && !text.empty()) b->announce(w, text);
}
