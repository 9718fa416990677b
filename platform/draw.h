// Drawing: pictures, window and memory contexts, plain and stretched copies, pens and lines.
// One software raster serves every backend; a window's pixels live in its framebuffer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/types.h"

// A picture in memory: w by h pixels of 0x00RRGGBB, row by row.
struct pf_image {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    // 0xFF where the pixel is opaque (pointer shapes use it), empty when fully opaque.
    std::vector<uint8_t> alpha;
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

// Pictures are PNG files named by their number in the pictures directory.
void pf_set_picture_dir(const std::string& dir);
const std::string& pf_picture_dir();
pf_picture pf_load_picture(int id);       // 0 when there is no such picture
void pf_delete_picture(pf_picture p);     // 0 is ignored
const pf_image* pf_picture_image(pf_picture p);
// A picture of w by h black pixels made in memory, whose pixels the caller may change in place
// (pf_picture_pixels) between drawings; released with pf_delete_picture.
pf_picture pf_make_picture(int w, int h);
// The pixels of a picture made with pf_make_picture, row by row; null for any other picture.
uint32_t* pf_picture_pixels(pf_picture p);
// Lets go of the decoded pixels of picture number id (pictures still loaded keep theirs): the
// next load reads its file again. For pictures shown only for a while, such as animations.
void pf_forget_picture(int id);
int pf_pictures_loaded();                 // pictures alive right now (for leak checks)

bool pf_read_png(const std::string& path, pf_image* out);
bool pf_write_png(const std::string& path, const pf_image& img);

// Contexts. A window context draws on the window's framebuffer and shows the result.
pf_dc pf_get_dc(pf_window w);
void pf_release_dc(pf_window w, pf_dc dc);
// Painting: clipped to the invalid area, which is erased to the class background when asked.
pf_dc pf_begin_paint(pf_window w, pf_rect* invalid);
void pf_end_paint(pf_window w, pf_dc dc);
// For a painter that covers most of the invalid area itself (the whole map): takes over the
// erase of the paint in progress, which then does not happen. False when none is pending;
// otherwise the caller must paint `area` (minus what it covers) in `background` itself, before
// it draws anything else there.
bool pf_take_erase(pf_window w, pf_rect* area, pf_color* background);
pf_dc pf_create_memory_dc(pf_dc like);
void pf_delete_dc(pf_dc dc);
pf_picture pf_select_picture(pf_dc memory_dc, pf_picture p);   // returns the previous one
pf_pen pf_select_pen(pf_dc dc, pf_pen pen);                    // 0 selects the default pen

// Stretching drops the rows and columns it eliminates (nearest neighbour, no blending).
enum { PF_STRETCH_DELETE = 3 };
void pf_set_stretch_mode(pf_dc dc, int mode);

enum { PF_OP_COPY = 0, PF_OP_AND = 1 };
void pf_copy(pf_dc dst, int x, int y, int w, int h, pf_dc src, int sx, int sy, int op);
void pf_stretch_copy(pf_dc dst, int x, int y, int w, int h, pf_dc src, int sx, int sy, int sw, int sh,
                     int op);
void pf_fill_rect(pf_dc dc, const pf_rect& r, pf_color c);

// Mixes colour c into every pixel of r by quarters: each channel becomes
// (pixel / 4) * (4 - quarters) + (c / 4) * quarters, integer divisions, quarters 1 to 3. The
// pictures under a tint of one or two quarters stay readable.
void pf_tint_rect(pf_dc dc, const pf_rect& r, pf_color c, int quarters);
// The same tint for every pixel that plain copies (PF_OP_COPY) put into dc from now on, in the
// same pass; quarters 0 ends it.
void pf_set_copy_tint(pf_dc dc, pf_color c, int quarters);

// A grid of cells of one size from the context's corner, painted whole over an area in one
// pass along each row of pixels: a line in `line` along the left and top edge of every cell but
// those of the first column and row, carried across the whole area; in each cell, its picture
// (a picture number) stretched whole into the cell less `inset` pixels at its left and top;
// everything else in `paper`. A cell with number 0, or a picture that cannot be read, is paper.
// The lines stop short of x = line_right and y = line_bottom (paper from there on). With
// tints, each cell's picture is tinted as pf_set_copy_tint would tint its copy.
struct pf_cell_tint {
    pf_color color = 0;
    int quarters = 0;   // 1 to 3; any other: none
};
struct pf_tile_grid {
    int cell_w = 0, cell_h = 0;   // more than inset each
    int columns = 0, rows = 0;
    int inset = 2;                // at least 1: the line, then paper
    int line_right = INT32_MAX, line_bottom = INT32_MAX;
    const int* cells = nullptr;   // columns * rows picture numbers, row by row
    const pf_cell_tint* tints = nullptr;   // columns * rows, row by row, or none
    pf_color line = PF_BLACK, paper = PF_WHITE;
};
void pf_draw_tile_grid(pf_dc dc, const pf_tile_grid& grid, const pf_rect& area);

// Solid pens; the default pen is black, one pixel wide. A line leaves out its end point.
pf_pen pf_create_pen(int width, pf_color c);
void pf_delete_pen(pf_pen pen);
void pf_move_to(pf_dc dc, int x, int y);
void pf_line_to(pf_dc dc, int x, int y);

// A window's pixels (for backends, snapshots and tests).
const pf_image* pf_framebuffer(pf_window w);
