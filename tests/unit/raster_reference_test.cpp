// The fast raster against the plain one it replaced: stretched copies of every shape, and whole
// maps of several cities and window sizes, compared pixel for pixel with a reference drawing.
//
// The reference routines below are the straightforward versions the raster started from: a
// per-pixel nearest-neighbour loop with a bounds check on every source pixel, and lines
// stamped pixel by pixel. They must never be "optimised": they are what "right" means here.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include "bench/test_city.h"
#include "game_fixture.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "platform/draw.h"
#include "view/map_view.h"

namespace {

// The stretched copy as it was first written: column map per copy, every pixel checked.
void ref_stretch(pf_image& out, pf_rect clip, int x, int y, int w, int h, const pf_image& in, int sx, int sy,
                 int sw, int sh, int op) {
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    pf_rect area{std::max({x, clip.left, 0}), std::max({y, clip.top, 0}), std::min({x + w, clip.right, out.w}),
                 std::min({y + h, clip.bottom, out.h})};
    if (area.empty()) return;
    std::vector<int> cols(size_t(area.width()));
    for (int px = area.left; px < area.right; ++px)
        cols[size_t(px - area.left)] = sx + int((int64_t(px - x) * sw) / w);
    for (int py = area.top; py < area.bottom; ++py) {
        int srow = sy + int((int64_t(py - y) * sh) / h);
        uint32_t* o = &out.px[size_t(py) * size_t(out.w)];
        if (srow < 0 || srow >= in.h) continue;
        const uint32_t* irow = &in.px[size_t(srow) * size_t(in.w)];
        for (int px = area.left; px < area.right; ++px) {
            int s = cols[size_t(px - area.left)];
            if (s < 0 || s >= in.w) continue;
            uint32_t c = irow[s];
            o[px] = op == PF_OP_AND ? (o[px] & c) : c;
        }
    }
}

void ref_plot(pf_image& img, int x, int y, pf_color c) {
    if (x < 0 || y < 0 || x >= img.w || y >= img.h) return;
    img.px[size_t(y) * size_t(img.w) + size_t(x)] = c;
}

// A solid line of a square pen, without its end point, stamped at every step.
void ref_line(pf_image& img, int x0, int y0, int x1, int y1, int width, pf_color c) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int stx = x0 < x1 ? 1 : -1, sty = y0 < y1 ? 1 : -1;
    int lo = -(width / 2), hi = lo + width;
    int err = dx - dy, x = x0, y = y0;
    while (!(x == x1 && y == y1)) {
        for (int oy = lo; oy < hi; ++oy)
            for (int ox = lo; ox < hi; ++ox) ref_plot(img, x + ox, y + oy, c);
        int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += stx;
        }
        if (e2 < dx) {
            err += dx;
            y += sty;
        }
    }
}

// The whole visible map as a whole redraw draws it: the window erased to white, the grid lines
// to the screen's edge, every tile, the entrance arrow ANDed on top and the red cross.
pf_image ref_map(int client_w, int client_h) {
    pf_image img;
    img.w = client_w;
    img.h = client_h;
    img.px.assign(size_t(client_w) * size_t(client_h), PF_WHITE);
    pf_rect clip{0, 0, client_w, client_h};
    vista_mapa vm = vista_atual();
    int cx = cxBloco, cy = cyBloco;
    for (int i = 1; i < vm.lado; ++i) ref_line(img, 0, i * cy, pf_screen_width(), i * cy, 1, PF_BLACK);
    for (int i = 1; i < vm.lado; ++i) ref_line(img, i * cx, 0, i * cx, pf_screen_height(), 1, PF_BLACK);
    auto picture = [&](int id, int px, int py, int w, int h, int op) {
        pf_picture p = pf_load_picture(id);
        if (const pf_image* in = pf_picture_image(p)) ref_stretch(img, clip, px, py, w, h, *in, 0, 0, in->w, in->h, op);
        pf_delete_picture(p);
    };
    for (int v = 0; v < vm.lado; ++v)
        for (int u = 0; u < vm.lado; ++u) {
            int x = u + vm.coluna, y = v + vm.linha;
            if (x >= TAMX || y >= TAMX) continue;
            const tile_info* t = tile_of(codigo_da_figura(x, y));
            if (t && t->picture) picture(t->picture, u * cx + 2, v * cy + 2, cx - 2, cy - 2, PF_OP_COPY);
        }
    if (estx != -1)
        picture(estx == 0 ? 232 : 231, (estx - vm.coluna) * cx + 2, (esty - vm.linha) * cy + 2,
                int((cx - 2) * 0.31), int((cy - 2) * 0.64), PF_OP_AND);
    if (marcax != -1) {
        int l = (marcax - vm.coluna) * cx, t = (marcay - vm.linha) * cy;
        ref_line(img, l + 2, t + 2, l + cx - 2, t + cy - 2, 2, 0xFF0000);
        ref_line(img, l + cx - 2, t + 2, l + 2, t + cy - 2, 2, 0xFF0000);
    }
    return img;
}

// Where two pictures first differ, for the failure message.
std::string first_difference(const pf_image& a, const pf_image& b) {
    if (a.w != b.w || a.h != b.h) return "sizes differ";
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                char s[96];
                std::snprintf(s, sizeof s, "first at (%d, %d): %06X instead of %06X", x, y, unsigned(a.at(x, y)),
                              unsigned(b.at(x, y)));
                return s;
            }
    return "";
}

struct RasterReference : game_fixture {
    // Paints the main window's framebuffer in bands of colours, so that ANDed copies and
    // pixels a copy must leave alone both show.
    void fundo_listrado() {
        pf_dc dc = pf_get_dc(hmae);
        const pf_image& fb = screen();
        for (int y = 0; y < fb.h; y += 7)
            pf_fill_rect(dc, pf_rect{0, y, fb.w, y + 7}, pf_rgb(40 + y % 200, 255 - y % 180, 0x5A ^ (y & 0xFF)));
        pf_release_dc(hmae, dc);
    }
};

TEST_F(RasterReference, StretchedCopiesOfEveryShapeMatchThePlainLoop) {
    hl_resize_client(hmae, 400, 300);
    pump();
    // Picture 201 is a road (36 by 27), 231 an arrow (11 by 11).
    const struct {
        int pic, x, y, w, h, sx, sy, sw, sh, op;
    } casos[] = {
        {201, 10, 10, 36, 27, 0, 0, 36, 27, PF_OP_COPY},       // unscaled
        {201, 10, 10, 98, 73, 0, 0, 36, 27, PF_OP_COPY},       // stretched up
        {201, 5, 7, 17, 11, 0, 0, 36, 27, PF_OP_COPY},         // shrunk, rows and columns dropped
        {201, -30, -20, 98, 73, 0, 0, 36, 27, PF_OP_COPY},     // off the top-left corner
        {201, 350, 260, 98, 73, 0, 0, 36, 27, PF_OP_COPY},     // off the bottom-right corner
        {201, -500, 20, 1300, 40, 0, 0, 36, 27, PF_OP_COPY},   // wider than the window
        {201, 20, 20, 50, 50, 9, 4, 20, 13, PF_OP_COPY},       // part of the picture, stretched
        {201, 20, 20, 20, 13, 9, 4, 20, 13, PF_OP_COPY},       // part of the picture, unscaled
        {201, 20, 20, 80, 60, -10, -5, 56, 40, PF_OP_COPY},    // source beyond the picture's edges
        {201, 20, 20, 40, 30, 30, 20, 40, 30, PF_OP_AND},      // beyond its right and bottom, ANDed
        {231, 100, 100, 30, 46, 0, 0, 11, 11, PF_OP_AND},      // the entrance arrow
        {231, 100, 100, 11, 11, 0, 0, 11, 11, PF_OP_AND},      // unscaled AND
        {231, 390, 295, 30, 46, 0, 0, 11, 11, PF_OP_AND},      // AND mostly clipped
        {231, 0, 0, 1, 1, 0, 0, 11, 11, PF_OP_COPY},           // a single pixel
        {201, 0, 0, 400, 300, 0, 0, 36, 27, PF_OP_COPY},       // the whole window
        {201, 10, 10, 0, 27, 0, 0, 36, 27, PF_OP_COPY},        // nothing wide: nothing drawn
        {201, 10, 10, 36, 27, 0, 0, 36, 0, PF_OP_COPY},        // nothing from the source
    };
    // Twice through: the second time the stretched pictures come from what the first kept,
    // and more sizes than are kept went by in between.
    for (int vez = 0; vez < 2; ++vez)
        for (const auto& c : casos) {
            SCOPED_TRACE("pass " + std::to_string(vez) + ", picture " + std::to_string(c.pic) + " to (" +
                         std::to_string(c.x) + ", " + std::to_string(c.y) + ") " + std::to_string(c.w) + "x" +
                         std::to_string(c.h) + " from (" + std::to_string(c.sx) + ", " + std::to_string(c.sy) +
                         ") " + std::to_string(c.sw) + "x" + std::to_string(c.sh) + (c.op ? " AND" : ""));
            fundo_listrado();
            pf_image esperado = screen();
            pf_picture p = pf_load_picture(c.pic);
            const pf_image* in = pf_picture_image(p);
            ASSERT_NE(in, nullptr);
            ref_stretch(esperado, pf_rect{0, 0, 400, 300}, c.x, c.y, c.w, c.h, *in, c.sx, c.sy, c.sw, c.sh, c.op);
            pf_dc dc = pf_get_dc(hmae);
            pf_dc mem = pf_create_memory_dc(dc);
            pf_select_picture(mem, p);
            pf_stretch_copy(dc, c.x, c.y, c.w, c.h, mem, c.sx, c.sy, c.sw, c.sh, c.op);
            pf_delete_dc(mem);
            pf_release_dc(hmae, dc);
            pf_delete_picture(p);
            EXPECT_EQ(first_difference(screen(), esperado), "");
        }
}

// Several cities at several window sizes, one after another in one run, so that the tiles
// kept for one size can never show at the next; the first size comes back at the end.
TEST_F(RasterReference, WholeMapsAreIdenticalToThePlainDrawingAtEverySize) {
    const struct {
        int tam, quarto, w, h;
    } casos[] = {
        {5, -1, 503, 378},  {20, -1, 1000, 700}, {40, 4, 1000, 700}, {40, -1, 1920, 1080}, {40, 1, 1280, 1024},
        {16, -1, 777, 555}, {10, -1, 37, 29},    {40, -1, 100, 80},  {5, -1, 2000, 1100},  {40, 2, 999, 701},
        {5, -1, 503, 378},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tam) + "x" + std::to_string(c.tam) + " view " + std::to_string(c.quarto) +
                     " in " + std::to_string(c.w) + "x" + std::to_string(c.h));
        hl_resize_client(hmae, c.w, c.h);
        pump();
        cidade_de_exemplo(c.tam, true, c.quarto);
        para_trafego();
        // Something old on the screen first: nothing of it may show through the new map.
        pf_dc dc = pf_get_dc(hmae);
        pf_fill_rect(dc, pf_rect{0, 0, c.w, c.h}, 0x123456);
        pf_release_dc(hmae, dc);
        redesenha_mapa();
        EXPECT_EQ(first_difference(screen(), ref_map(c.w, c.h)), "");
    }
}

}  // namespace
