// The map pictures: 36x27 tiles in the sixteen colours, entrance arrows, cars, ship and scroll squares.
//
// Roads cover their whole tile, so two road blocks side by side always join; only the markings
// (ruts, dashed line, paving joints) show the direction. Power lines run along the north side of
// west-east roads and along the east side of north-south roads.
#include <functional>
#include <map>

#include "../art/font.h"
#include "pictures.h"

using namespace art;
using namespace art::pal16;

namespace pictures {

namespace {

constexpr int W = 36, H = 27;

// ---- ground -------------------------------------------------------------------------------

void grass(Canvas &c, uint32_t seed) {
    Lcg rng(seed);
    c.fill(dkgreen);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            int r = rng.below(100);
            if (r < 7)
                c.set(x, y, green);
            else if (r < 11)
                c.set(x, y, olive);
        }
}

void lawn(Canvas &c, int x, int y, int w, int h, uint32_t seed) {
    Lcg rng(seed);
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) c.set(i, j, rng.below(100) < 20 ? dkgreen : green);
}

void earth(Canvas &c, bool west_east) {
    Lcg rng(201);
    c.fill(olive);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int r = rng.below(100);
            if (r < 6)
                c.set(x, y, maroon);
            else if (r < 9)
                c.set(x, y, grey);
        }
    // two ruts, continuous to the block edges so that neighbouring roads join
    if (west_east) {
        for (int x = 0; x < W; ++x) {
            c.set(x, 8, maroon);
            c.set(x, 9, maroon);
            c.set(x, 17, maroon);
            c.set(x, 18, maroon);
            if (x % 5 == 2) c.set(x, 10, black);
            if (x % 5 == 4) c.set(x, 19, black);
        }
    } else {
        for (int y = 0; y < H; ++y) {
            c.set(11, y, maroon);
            c.set(12, y, maroon);
            c.set(23, y, maroon);
            c.set(24, y, maroon);
            if (y % 5 == 2) c.set(13, y, black);
            if (y % 5 == 4) c.set(25, y, black);
        }
    }
}

void paving(Canvas &c) {
    // staggered stones, six across and six down, with dark joints and a light top-left edge
    c.fill(grey);
    const int rows[7] = {0, 4, 9, 13, 18, 22, 27};
    for (int r = 0; r < 6; ++r) {
        int y0 = rows[r] + 1, y1 = rows[r + 1] - 1;
        int shift = (r % 2) ? 3 : 0;
        for (int k = -1; k < 7; ++k) {
            int x0 = k * 6 + shift + 1, x1 = k * 6 + shift + 5;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) c.set(x, y, silver);
            c.hline(x0, x1 - 1, y0, white);
            c.vline(x0, y0, y1 - 1, white);
        }
    }
}

void asphalt(Canvas &c, bool west_east) {
    Lcg rng(204);
    c.fill(grey);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int r = rng.below(100);
            if (r < 4)
                c.set(x, y, black);
            else if (r < 7)
                c.set(x, y, silver);
        }
    if (west_east) {
        for (int x = 0; x < W; ++x)
            if (x % 9 < 6) c.vline(x, 12, 14, yellow);
    } else {
        for (int y = 0; y < H; ++y)
            if (y % 9 < 5) c.hline(16, 18, y, yellow);
    }
}

// ---- power --------------------------------------------------------------------------------

void flash(Canvas &c, int x, int y, double k = 1.0) {
    // a lightning flash about 8 wide and 11 high (times k), red with a black rim
    std::vector<Pt> bolt = {{4.0, 0.0}, {8.0, 0.0}, {5.5, 4.5}, {8.5, 4.5}, {2.0, 11.5}, {3.5, 6.0}, {0.5, 6.0}};
    for (Pt &p : bolt) p = Pt{x + p.x * k, y + p.y * k};
    Canvas mask(c.width(), c.height(), white, 0);
    mask.poly(bolt, red);
    for (int j = 0; j < c.height(); ++j)
        for (int i = 0; i < c.width(); ++i) {
            if (mask.alpha(i, j)) continue;
            bool near = false;
            for (int dj = -1; dj <= 1 && !near; ++dj)
                for (int di = -1; di <= 1; ++di)
                    if (mask.alpha(i + di, j + dj)) {
                        near = true;
                        break;
                    }
            if (near) c.set(i, j, black);
        }
    c.blit(mask, 0, 0);
    c.set(x + int(5 * k), y + int(1 * k), yellow);
}

void power_north(Canvas &c) {
    for (int px : {5, 23}) {
        c.vline(px, 0, 6, maroon);
        c.vline(px + 1, 1, 6, black);
        c.hline(px - 3, px + 3, 1, black);
        c.set(px - 3, 0, white);
        c.set(px + 3, 0, white);
    }
    for (int x = 0; x < W; ++x) c.set(x, 2, black);
    flash(c, 11, 3);
}

void power_east(Canvas &c) {
    for (int py : {5, 18}) {
        c.hline(28, 34, py, maroon);
        c.hline(28, 34, py + 1, black);
        c.vline(33, py - 3, py + 3, black);
        c.set(34, py - 3, white);
        c.set(34, py + 3, white);
    }
    for (int y = 0; y < H; ++y) c.set(32, y, black);
    flash(c, 22, 8);
}

// ---- little things ------------------------------------------------------------------------

void tree(Canvas &c, int cx, int cy, int r) {
    c.rect(cx - 1, cy + r - 1, 2, 4, maroon);
    c.disc(cx, cy, r + 1, black);
    c.disc(cx, cy, r, green);
    c.disc(cx + 1, cy + 1, r - 2 > 0 ? r - 2 : 1, dkgreen);
    c.set(cx - r / 2, cy - r / 2, yellow);
}

void person(Canvas &c, int x, int y, Rgb shirt) {
    c.set(x, y, silver);  // head
    c.set(x, y + 1, shirt);
    c.set(x - 1, y + 1, shirt);
    c.set(x + 1, y + 1, shirt);
    c.set(x, y + 2, shirt);
    c.set(x - 1, y + 3, navy);
    c.set(x + 1, y + 3, navy);
}

void car_top(Canvas &c, int x, int y, Rgb body, bool west_east) {
    // a car seen from above, 7x4 (west-east) or 4x7 (north-south)
    if (west_east) {
        c.rect(x, y, 7, 4, body);
        c.frame(x, y, 7, 4, black);
        c.rect(x + 2, y + 1, 3, 2, cyan);
    } else {
        c.rect(x, y, 4, 7, body);
        c.frame(x, y, 4, 7, black);
        c.rect(x + 1, y + 2, 2, 3, cyan);
    }
}

void stripes_parking(Canvas &c, int x0, int y0, int w, int h, Rgb line, int pitch) {
    c.rect(x0, y0, w, h, grey);
    for (int x = x0 + 1; x < x0 + w; x += pitch) c.vline(x, y0 + 1, y0 + h - 2, line);
}

// A building face with a grid of windows.
void facade(Canvas &c, int x, int y, int w, int h, Rgb wall, Rgb win, int win_w, int win_h, int pitch_x,
            int pitch_y, int margin = 2) {
    c.rect(x, y, w, h, wall);
    for (int j = y + margin; j + win_h <= y + h - 1; j += pitch_y)
        for (int i = x + margin; i + win_w <= x + w - margin + 1; i += pitch_x) c.rect(i, j, win_w, win_h, win);
    c.frame(x, y, w, h, black);
}

void lot_sign(Canvas &c, bool residential) {
    grass(c, residential ? 206 : 220);
    // white stakes at the corners with a dotted boundary
    for (int x = 1; x < W - 1; x += 3) {
        c.set(x, 1, white);
        c.set(x, H - 2, white);
    }
    for (int y = 1; y < H - 1; y += 3) {
        c.set(1, y, white);
        c.set(W - 2, y, white);
    }
    for (Pt p : std::vector<Pt>{{1, 1}, {W - 3.0, 1}, {1, H - 4.0}, {W - 3.0, H - 4.0}}) {
        c.rect(int(p.x), int(p.y), 2, 3, white);
        c.set(int(p.x) + 1, int(p.y) + 2, black);
    }
    // the sign: post and board
    c.rect(17, 15, 2, 9, maroon);
    c.vline(19, 16, 23, black);
    if (residential) {
        c.rect(9, 4, 18, 12, white);
        c.frame(9, 4, 18, 12, black);
        // a small house: red roof over a navy-framed body
        c.poly({{12.0, 10.0}, {18.0, 5.0}, {24.0, 10.0}}, red);
        c.rect(13, 10, 10, 5, silver);
        c.frame(13, 10, 10, 5, navy);
        c.rect(17, 12, 2, 3, navy);
    } else {
        c.rect(9, 4, 18, 12, yellow);
        c.frame(9, 4, 18, 12, black);
        draw_text(c, 12, 6, "$", navy);
        c.set(12, 7, navy);
        // and a little shop awning
        for (int x = 18; x < 25; ++x) c.set(x, 7, (x % 2) ? red : white);
        c.rect(18, 8, 7, 5, silver);
        c.frame(18, 8, 7, 5, navy);
    }
}

// ---- the tiles ----------------------------------------------------------------------------

void t200(Canvas &c) { grass(c, 200); }
void t201(Canvas &c) { earth(c, true); }
void t202(Canvas &c) { earth(c, false); }
void t203(Canvas &c) { paving(c); }
void t204(Canvas &c) { asphalt(c, true); }
void t205(Canvas &c) { asphalt(c, false); }
void t206(Canvas &c) { lot_sign(c, true); }

void t207(Canvas &c) {  // small house with a red roof and a tree
    grass(c, 207);
    c.poly({{2.0, 13.0}, {12.0, 3.0}, {24.0, 3.0}, {25.0, 13.0}}, red);
    c.poly({{2.0, 13.0}, {12.0, 3.0}, {13.0, 3.0}, {4.5, 13.0}}, maroon);
    c.line(2, 13, 12, 3, black);
    c.hline(12, 24, 2, black);
    c.rect(4, 13, 20, 10, white);
    c.frame(3, 13, 22, 11, black);
    c.rect(7, 16, 4, 4, cyan);
    c.frame(7, 16, 4, 4, navy);
    c.rect(15, 16, 4, 7, maroon);
    c.set(17, 19, yellow);
    c.rect(19, 6, 2, 4, grey);  // chimney
    tree(c, 30, 10, 4);
    c.hline(14, 20, 24, silver);  // path to the door
    c.hline(14, 20, 25, silver);
}

void t208(Canvas &c) {  // water pump on a dark tank
    grass(c, 208);
    // the tank: a dark cylinder seen a little from above
    c.ellipse(18, 20, 13, 4, black);
    c.rect(5, 11, 27, 10, navy);
    c.vline(5, 11, 20, black);
    c.vline(31, 11, 20, black);
    c.ellipse(18, 11, 13, 4, teal);
    c.ellipse(18, 11, 11, 3, navy);
    for (int x = 8; x < 30; x += 4) c.vline(x, 15, 20, teal);  // hoops
    c.hline(6, 30, 16, black);
    // the pump: a grey body with a handle and a spout
    c.rect(15, 2, 6, 9, silver);
    c.frame(15, 2, 6, 9, black);
    c.rect(17, 0, 2, 2, grey);
    c.line(21, 3, 27, 1, black);   // handle
    c.line(21, 4, 27, 2, grey);
    c.hline(10, 14, 5, black);     // spout
    c.vline(10, 5, 8, black);
    c.set(10, 9, cyan);
    c.set(10, 10, blue);
}

void t209(Canvas &c) { earth(c, true); power_north(c); }
void t210(Canvas &c) { earth(c, false); power_east(c); }
void t211(Canvas &c) { paving(c); flash(c, 11, 4, 1.6); }
void t212(Canvas &c) { asphalt(c, true); power_north(c); }
void t213(Canvas &c) { asphalt(c, false); power_east(c); }

// residential buildings: light grey walls, dark windows with white sills, a flat dark roof
void residential(Canvas &c, int x, int top, int w, int floors, uint32_t seed) {
    grass(c, seed);
    int bottom = 25;
    int fh = (bottom - top) / floors;
    c.rect(x, top, w, bottom - top, silver);
    c.rect(x, top - 1, w, 2, grey);
    c.hline(x - 1, x + w, top - 2, black);
    for (int f = 0; f < floors; ++f) {
        int y = top + 1 + f * fh;
        for (int i = x + 2; i + 2 <= x + w - 1; i += 4) {
            c.rect(i, y, 2, fh - 1 > 1 ? fh - 1 : 1, navy);
            c.hline(i, i + 1, y + fh - 1, white);
        }
    }
    c.rect(x + w / 2 - 2, bottom - 3, 4, 3, maroon);  // entrance
    c.frame(x - 1, top - 2, w + 2, bottom - top + 3, black);
    c.hline(0, W - 1, 26, grey);  // pavement in front
}

void t214(Canvas &c) { residential(c, 8, 6, 20, 6, 214); }     // middle height
void t238(Canvas &c) { residential(c, 3, 15, 30, 3, 238); }    // low and long

void t239(Canvas &c) {  // tall grey tower
    residential(c, 11, 3, 14, 10, 239);
    c.vline(18, 0, 1, black);  // antenna
    c.set(18, 0, red);
}

void t217(Canvas &c) {  // bank: grey building with a striped green front
    grass(c, 217);
    c.rect(3, 3, 30, 21, grey);
    c.frame(2, 2, 32, 23, black);
    c.rect(3, 3, 30, 3, silver);
    draw_text(c, 15, 7, "$", yellow);
    for (int x = 4; x < 32; ++x)
        for (int y = 15; y < 24; ++y) c.set(x, y, ((x / 2) % 2) ? green : dkgreen);
    c.hline(3, 32, 14, black);
    c.rect(15, 18, 6, 6, black);
    c.rect(16, 19, 4, 5, cyan);
    c.hline(0, W - 1, 25, silver);
    c.hline(0, W - 1, 26, silver);
}

void t218(Canvas &c) {  // school: L-shaped building with a garden and a tree
    grass(c, 218);
    // the L seen from above: a long wing along the north and a wing down the west side
    c.rect(1, 1, 34, 9, yellow);
    c.rect(1, 10, 11, 16, yellow);
    c.frame(1, 1, 34, 9, black);
    c.frame(1, 1, 11, 25, black);
    c.rect(2, 9, 9, 1, yellow);
    // roof ridge and windows
    c.hline(3, 33, 4, maroon);
    c.vline(6, 5, 24, maroon);
    for (int x = 14; x < 34; x += 4) c.rect(x, 7, 2, 2, navy);
    for (int y = 12; y < 25; y += 4) c.rect(8, y, 2, 2, navy);
    // flag on the corner
    c.vline(33, 0, 4, black);
    c.rect(30, 0, 3, 2, red);
    // the garden with flower beds and a tree
    lawn(c, 13, 11, 22, 15, 2180);
    for (int x = 14; x < 34; x += 3) c.set(x, 25, (x % 2) ? red : yellow);
    for (int y = 12; y < 25; y += 3) c.set(13, y, magenta);
    tree(c, 27, 17, 4);
    c.hline(14, 21, 19, silver);  // path
}

void t219(Canvas &c) {  // supermarket: large building with yellow parking stripes
    c.fill(grey);
    c.rect(0, 0, W, 12, white);
    c.rect(0, 0, W, 3, red);
    c.hline(0, W - 1, 12, black);
    c.rect(2, 4, 32, 3, blue);  // the shop sign band
    for (int x = 4; x < 32; x += 3) c.set(x, 5, white);
    for (int x = 2; x < 34; x += 5) c.rect(x, 8, 3, 4, cyan);
    c.rect(16, 8, 4, 4, navy);  // doors
    // parking in front: yellow bays
    stripes_parking(c, 0, 13, W, 14, yellow, 5);
    c.hline(0, W - 1, 26, yellow);
    car_top(c, 7, 16, red, false);
    car_top(c, 22, 18, blue, false);
    c.rect(12, 15, 2, 2, silver);  // a trolley
}

void t220(Canvas &c) { lot_sign(c, false); }

void t221(Canvas &c) {  // shop: red-roofed shop with a green arrow
    grass(c, 221);
    c.poly({{3.0, 11.0}, {8.0, 3.0}, {28.0, 3.0}, {33.0, 11.0}}, red);
    c.line(3, 11, 8, 3, black);
    c.line(33, 11, 28, 3, black);
    c.hline(8, 28, 3, black);
    c.rect(4, 11, 28, 13, silver);
    c.frame(4, 11, 28, 13, black);
    for (int x = 5; x < 31; ++x) c.set(x, 12, (x % 4 < 2) ? red : white);  // awning
    c.rect(6, 14, 9, 6, cyan);        // shop window
    c.frame(6, 14, 9, 6, navy);
    c.rect(23, 14, 5, 10, maroon);    // door
    // a green arrow pointing at the door
    c.poly({{14.0, 20.0}, {19.0, 20.0}, {19.0, 17.5}, {23.0, 21.5}, {19.0, 25.5}, {19.0, 23.0}, {14.0, 23.0}},
           green);
    c.line(19, 17, 23, 21, black);
    c.line(23, 21, 19, 25, black);
    c.hline(0, W - 1, 26, grey);
}

void t222(Canvas &c) {  // office building: grey block with cyan windows
    grass(c, 222);
    facade(c, 5, 1, 26, 25, grey, cyan, 5, 2, 6, 3, 2);
    c.rect(6, 2, 24, 1, silver);
    c.rect(15, 21, 6, 4, navy);
}

void t223(Canvas &c) {  // gas station: forecourt with a pump and a blue car
    c.fill(silver);
    for (int x = 0; x < W; x += 6) c.vline(x, 0, H - 1, grey);  // concrete slabs
    for (int y = 0; y < H; y += 9) c.hline(0, W - 1, y, grey);
    // the canopy roof at the north
    c.rect(2, 1, 32, 4, red);
    c.rect(2, 5, 32, 1, white);
    c.frame(2, 1, 32, 5, black);
    c.vline(5, 6, 14, black);
    c.vline(30, 6, 14, black);
    // the pump
    c.rect(9, 9, 5, 8, red);
    c.frame(9, 9, 5, 8, black);
    c.rect(10, 10, 3, 2, white);
    c.line(14, 12, 16, 16, black);  // hose
    // the blue car at the pump
    c.rect(16, 16, 14, 5, blue);
    c.rect(19, 13, 8, 4, blue);
    c.rect(20, 14, 2, 2, cyan);
    c.rect(24, 14, 2, 2, cyan);
    c.frame(16, 16, 14, 5, black);
    c.disc(19, 21, 2, black);
    c.disc(27, 21, 2, black);
    c.hline(0, W - 1, 25, grey);
    c.hline(0, W - 1, 26, grey);
}

void t224(Canvas &c) {  // small market: red-roofed kiosk with two small signs
    grass(c, 224);
    c.rect(0, 22, W, 5, silver);
    c.poly({{8.0, 10.0}, {18.0, 2.0}, {28.0, 10.0}}, red);
    c.line(8, 10, 18, 2, black);
    c.line(28, 10, 18, 2, black);
    c.rect(10, 10, 16, 12, white);
    c.frame(10, 10, 16, 12, black);
    c.rect(12, 13, 12, 4, cyan);  // counter window
    c.hline(12, 23, 17, maroon);
    c.rect(16, 18, 4, 4, maroon);
    // two small signs on posts at either side
    c.vline(4, 14, 23, maroon);
    c.rect(1, 10, 7, 5, yellow);
    c.frame(1, 10, 7, 5, black);
    c.set(4, 12, red);
    c.vline(31, 14, 23, maroon);
    c.rect(28, 10, 7, 5, green);
    c.frame(28, 10, 7, 5, black);
    c.set(31, 12, white);
}

void t225(Canvas &c) {  // park: lawn with trees and paths
    lawn(c, 0, 0, W, H, 225);
    // paths cross the park and a round pond of flowers in the middle
    c.rect(0, 12, W, 3, yellow);
    c.rect(16, 0, 4, H, yellow);
    c.disc(18, 13, 5, yellow);
    c.disc(18, 13, 3, red);
    c.set(18, 13, white);
    c.set(17, 12, magenta);
    tree(c, 6, 5, 4);
    tree(c, 29, 5, 4);
    tree(c, 7, 21, 3);
    tree(c, 29, 21, 3);
    c.hline(24, 27, 17, maroon);  // a bench
    c.hline(24, 27, 18, black);
}

void t226(Canvas &c) {  // police: grey building around a yard with a car
    c.fill(grey);
    c.frame(0, 0, W, H - 2, black);
    c.rect(1, 1, W - 2, 4, silver);  // north wing
    c.rect(1, 1, 6, H - 4, silver);  // west wing
    c.rect(W - 7, 1, 6, H - 4, silver);  // east wing
    for (int x = 9; x < W - 8; x += 4) c.rect(x, 2, 2, 2, navy);
    for (int y = 7; y < H - 4; y += 4) {
        c.rect(3, y, 2, 2, navy);
        c.rect(W - 5, y, 2, 2, navy);
    }
    c.rect(14, 1, 8, 3, blue);  // the blue sign
    c.set(17, 2, white);
    c.set(18, 2, white);
    // the yard with a police car, black and white with a light
    c.rect(7, 5, W - 14, H - 7, grey);
    c.rect(11, 10, 14, 7, white);
    c.rect(11, 10, 4, 7, black);
    c.rect(21, 10, 4, 7, black);
    c.frame(11, 10, 14, 7, black);
    c.rect(16, 12, 4, 3, cyan);
    c.set(17, 11, blue);
    c.set(18, 11, red);
    // gate
    c.hline(8, W - 9, H - 3, yellow);
    c.hline(0, W - 1, H - 2, silver);
    c.hline(0, W - 1, H - 1, silver);
}

void t227(Canvas &c) {  // hospital: grey building with a red cross
    grass(c, 227);
    c.rect(2, 2, 32, 22, silver);
    c.frame(1, 1, 34, 24, black);
    for (int x = 4; x < 32; x += 4) {
        c.rect(x, 4, 2, 2, navy);
        c.rect(x, 18, 2, 2, navy);
    }
    // a big red cross on a white square
    c.rect(11, 6, 14, 11, white);
    c.frame(11, 6, 14, 11, grey);
    c.rect(16, 7, 4, 9, red);
    c.rect(13, 9, 10, 4, red);
    c.rect(15, 20, 6, 4, cyan);  // doors
    c.hline(0, W - 1, 25, grey);
    c.hline(0, W - 1, 26, grey);
}

void t228(Canvas &c) {  // lake: blue rippled water
    c.fill(blue);
    Lcg rng(228);
    for (int y = 2; y < H; y += 5)
        for (int x = (y / 5) % 2 ? 0 : 4; x < W; x += 9) {
            int k = rng.below(3);
            c.hline(x + k, x + k + 3, y, cyan);
            c.set(x + k - 1, y + 1, cyan);
            c.set(x + k + 4, y + 1, cyan);
            c.hline(x + k, x + k + 3, y + 1, navy);
        }
    c.set(7, 12, white);
    c.set(26, 4, white);
}

void t229(Canvas &c) {  // hotel: cyan U-shaped tower
    grass(c, 229);
    // two tall wings and a lower recessed middle: a U in plan, seen from the front
    c.rect(4, 1, 10, 24, cyan);
    c.rect(22, 1, 10, 24, cyan);
    c.rect(14, 7, 8, 18, teal);
    for (int y = 3; y < 23; y += 3) {
        c.hline(6, 11, y, navy);
        c.hline(24, 29, y, navy);
    }
    for (int y = 9; y < 23; y += 3) c.hline(15, 20, y, navy);
    c.frame(4, 1, 10, 24, black);
    c.frame(22, 1, 10, 24, black);
    c.hline(14, 21, 7, black);
    c.rect(15, 21, 6, 4, yellow);  // lit lobby
    c.frame(15, 21, 6, 4, black);
    c.hline(0, W - 1, 25, silver);
    c.hline(0, W - 1, 26, silver);
}

void t230(Canvas &c) {  // restaurant: red building with a striped car park
    c.fill(grey);
    c.rect(1, 1, 20, 17, red);
    c.rect(1, 1, 20, 3, maroon);
    c.frame(1, 1, 20, 17, black);
    for (int x = 3; x < 19; x += 5) c.rect(x, 7, 3, 4, yellow);  // warm windows
    c.rect(8, 13, 5, 5, black);
    // fork and knife sign
    c.vline(17, 12, 16, white);
    c.vline(19, 12, 16, white);
    c.set(16, 12, white);
    c.set(18, 12, white);
    // car park with white stripes to the east and south
    for (int y = 2; y < H; y += 5) c.hline(23, W - 1, y, white);
    for (int x = 2; x < 21; x += 5) c.vline(x, 20, H - 1, white);
    car_top(c, 27, 8, yellow, true);
    car_top(c, 9, 20, blue, false);
}

void t231(Canvas &c) {  // entrance arrow pointing south, 11x11
    c.fill(white);
    c.rect(4, 0, 3, 6, navy);
    c.poly({{0.0, 5.0}, {11.0, 5.0}, {5.5, 11.0}}, navy);
}

void t232(Canvas &c) {  // entrance arrow pointing east
    c.fill(white);
    c.rect(0, 4, 6, 3, navy);
    c.poly({{5.0, 0.0}, {11.0, 5.5}, {5.0, 11.0}}, navy);
}

// Two cars on white: only their own pixels darken the road under the AND copy.
void car_pair(Canvas &c, bool west_east) {
    c.fill(white);
    auto car = [&](int x, int y, Rgb body, bool facing_plus) {
        if (west_east) {
            c.rect(x, y, 13, 7, body);
            c.frame(x, y, 13, 7, black);
            int wx = facing_plus ? x + 7 : x + 2;
            c.rect(wx, y + 1, 4, 5, cyan);  // windscreen at the front
            c.vline(facing_plus ? wx - 3 : wx + 6, y + 1, y + 5, cyan);
            c.set(facing_plus ? x + 12 : x, y + 1, yellow);  // lamps
            c.set(facing_plus ? x + 12 : x, y + 5, yellow);
        } else {
            c.rect(x, y, 7, 13, body);
            c.frame(x, y, 7, 13, black);
            int wy = facing_plus ? y + 7 : y + 2;
            c.rect(x + 1, wy, 5, 4, cyan);
            c.hline(x + 1, x + 5, facing_plus ? wy - 3 : wy + 6, cyan);
            c.set(x + 1, facing_plus ? y + 12 : y, yellow);
            c.set(x + 5, facing_plus ? y + 12 : y, yellow);
        }
    };
    if (west_east) {
        car(3, 6, red, false);    // the north lane drives west
        car(16, 19, blue, true);  // the south lane drives east
    } else {
        car(19, 3, red, false);   // the east lane drives north
        car(6, 16, blue, true);   // the west lane drives south
    }
}

void t233(Canvas &c) { car_pair(c, true); }
void t234(Canvas &c) { car_pair(c, false); }

void t235(Canvas &c) {  // shopping center, west third: the west wing and the main entrance
    c.fill(grey);
    c.rect(2, 0, W - 2, 20, silver);
    c.vline(1, 0, 20, black);
    c.rect(2, 0, W - 2, 3, magenta);  // the sign band runs along the whole mall
    c.hline(1, W - 1, 3, black);
    for (int x = 4; x < W; x += 6) c.rect(x, 6, 4, 5, cyan);
    c.rect(20, 13, 10, 7, navy);  // main doors
    c.vline(25, 13, 19, cyan);
    c.poly({{18.0, 13.0}, {25.0, 9.0}, {32.0, 13.0}}, magenta);
    c.hline(1, W - 1, 20, black);
    c.rect(0, 21, W, 6, grey);
    for (int x = 3; x < W; x += 6) c.vline(x, 22, 26, white);
}

void t236(Canvas &c) {  // shopping center, middle third: parking with cars
    c.fill(grey);
    c.rect(0, 0, W, 6, silver);
    c.rect(0, 0, W, 3, magenta);
    c.hline(0, W - 1, 3, black);
    for (int x = 1; x < W; x += 6) c.rect(x, 4, 4, 2, cyan);
    c.hline(0, W - 1, 6, black);
    for (int x = 3; x < W; x += 6) {
        c.vline(x, 8, 15, white);
        c.vline(x, 18, 26, white);
    }
    car_top(c, 4, 9, red, false);
    car_top(c, 16, 9, yellow, false);
    car_top(c, 28, 9, blue, false);
    car_top(c, 10, 19, green, false);
    car_top(c, 22, 19, white, false);
}

void t237(Canvas &c) {  // shopping center, east third: the east wing with its shop windows
    c.fill(grey);
    c.rect(0, 0, W - 2, 20, silver);
    c.vline(W - 2, 0, 20, black);
    c.rect(0, 0, W - 2, 3, magenta);
    c.hline(0, W - 2, 3, black);
    for (int x = 2; x < W - 4; x += 6) c.rect(x, 6, 4, 5, cyan);
    for (int x = 1; x < W - 4; ++x) c.set(x, 13, (x % 4 < 2) ? yellow : white);  // awning
    c.rect(4, 14, 24, 6, cyan);
    for (int x = 10; x < 28; x += 6) c.vline(x, 14, 19, navy);
    c.hline(0, W - 2, 20, black);
    c.rect(0, 21, W, 6, grey);
    for (int x = 3; x < W - 3; x += 6) c.vline(x, 22, 26, white);
}

void t240(Canvas &c) {  // two trees on grass
    grass(c, 240);
    tree(c, 10, 10, 7);
    tree(c, 25, 13, 7);
}

void t241(Canvas &c) {  // nursery: red-roofed house on a playground
    c.fill(yellow);  // sand
    Lcg rng(241);
    for (int i = 0; i < 60; ++i) c.set(rng.below(W), rng.below(H), olive);
    c.poly({{1.0, 9.0}, {9.0, 1.0}, {17.0, 9.0}}, red);
    c.line(1, 9, 9, 1, black);
    c.line(17, 9, 9, 1, black);
    c.rect(2, 9, 15, 10, white);
    c.frame(2, 9, 15, 10, black);
    c.rect(4, 11, 3, 3, cyan);
    c.rect(11, 13, 3, 6, blue);
    // a swing
    c.line(20, 16, 24, 4, maroon);
    c.line(32, 16, 28, 4, maroon);
    c.hline(23, 29, 4, maroon);
    c.vline(25, 5, 11, black);
    c.vline(27, 5, 11, black);
    c.hline(24, 28, 12, red);
    // a slide and a ball
    c.line(4, 25, 12, 21, blue);
    c.line(4, 26, 12, 22, blue);
    c.vline(12, 21, 26, black);
    c.disc(24, 22, 2, red);
    c.set(23, 21, white);
    person(c, 18, 20, magenta);
    person(c, 30, 20, green);
}

void t242(Canvas &c) {  // city hall: long building with columns and three people
    c.fill(silver);
    lawn(c, 0, 0, W, 3, 242);
    // pediment and flag
    c.poly({{1.0, 8.0}, {18.0, 2.0}, {35.0, 8.0}}, white);
    c.line(1, 8, 18, 2, black);
    c.line(35, 8, 18, 2, black);
    c.vline(18, 0, 2, black);
    c.rect(19, 0, 3, 2, green);
    c.rect(1, 8, 34, 2, white);
    c.hline(1, 34, 10, black);
    // columns along the front
    c.rect(1, 10, 34, 10, grey);
    for (int x = 2; x < 35; x += 4) {
        c.rect(x, 10, 2, 10, white);
        c.vline(x + 2, 11, 19, black);
    }
    c.rect(15, 13, 6, 7, maroon);  // the door
    c.rect(0, 20, W, 2, white);    // steps
    c.hline(0, W - 1, 22, grey);
    // three people on the square in front
    person(c, 9, 23, red);
    person(c, 18, 23, blue);
    person(c, 27, 23, yellow);
}

void t243(Canvas &c) { c.fill(navy); }  // sea: plain deep blue

void t244(Canvas &c) {  // a ship on the sea, heading west
    c.fill(navy);
    for (int x = 0; x < W; x += 7) c.hline(x, x + 2, 24, blue);
    c.poly({{1.0, 15.0}, {35.0, 15.0}, {32.0, 21.0}, {6.0, 21.0}}, black);  // hull, bow to the west
    c.hline(4, 33, 18, red);
    c.rect(12, 9, 16, 6, white);  // superstructure
    c.frame(12, 9, 16, 6, black);
    for (int x = 14; x < 27; x += 3) c.set(x, 11, navy);
    c.rect(20, 4, 4, 5, red);     // funnel
    c.rect(20, 4, 4, 1, black);
    c.set(21, 2, silver);
    c.set(23, 1, silver);
    c.hline(0, 3, 21, white);     // bow wave
    c.hline(0, 6, 22, white);
    c.hline(30, 35, 22, white);   // wake
}

void t245(Canvas &c) {  // port unit: warehouses and heaps of goods on a quay
    c.fill(grey);
    for (int x = 0; x < W; x += 6) c.vline(x, 0, 22, silver);
    // two warehouses with pitched roofs
    auto warehouse = [&](int x, Rgb roof) {
        c.rect(x, 2, 13, 10, roof);
        c.hline(x, x + 12, 6, black);
        c.frame(x, 2, 13, 10, black);
        c.rect(x + 4, 9, 5, 3, black);
    };
    warehouse(1, maroon);
    warehouse(16, teal);
    // heaps of goods: a yellow grain pile and stacked crates
    c.poly({{2.0, 21.0}, {8.0, 14.0}, {14.0, 21.0}}, yellow);
    c.line(2, 21, 8, 14, olive);
    c.rect(17, 15, 4, 3, red);
    c.rect(21, 15, 4, 3, blue);
    c.rect(19, 12, 4, 3, green);
    c.frame(17, 15, 4, 3, black);
    c.frame(21, 15, 4, 3, black);
    c.frame(19, 12, 4, 3, black);
    // a crane
    c.vline(31, 3, 21, yellow);
    c.hline(26, 35, 3, yellow);
    c.vline(27, 4, 8, black);
    c.rect(26, 9, 3, 2, maroon);
    // the quay edge with bollards and water below
    c.hline(0, W - 1, 22, white);
    for (int x = 3; x < W; x += 8) c.set(x, 21, black);
    c.rect(0, 23, W, 4, navy);
    c.hline(4, 8, 25, blue);
    c.hline(20, 24, 24, blue);
}

void t246(Canvas &c) {  // bus depot: garage with yellow bus bays
    c.fill(grey);
    // the garage along the north with three doors
    c.rect(0, 0, W, 10, silver);
    c.rect(0, 0, W, 2, maroon);
    c.hline(0, W - 1, 10, black);
    for (int x = 2; x < W; x += 12) {
        c.rect(x, 4, 9, 6, black);
        for (int y = 5; y < 10; y += 2) c.hline(x + 1, x + 7, y, grey);
    }
    // yellow bays in front
    for (int x = 0; x < W; x += 12) c.vline(x, 11, H - 1, yellow);
    c.hline(0, W - 1, H - 1, yellow);
    // a bus in the middle bay, seen from above
    c.rect(14, 12, 9, 14, white);
    c.frame(14, 12, 9, 14, black);
    c.rect(15, 13, 7, 2, cyan);
    c.vline(15, 16, 24, red);
    c.vline(21, 16, 24, red);
}

// Scroll pictures: four grey squares in two rows, the tick on square k (0 top-left .. 3 bottom-right).
Canvas scroll(int k) {
    Canvas c(67, 67, silver);
    for (int q = 0; q < 4; ++q) {
        int x = 2 + (q % 2) * 33, y = 2 + (q / 2) * 33;
        c.rect(x, y, 30, 30, grey);
        c.hline(x, x + 29, y, white);
        c.vline(x, y, y + 29, white);
        c.hline(x, x + 29, y + 29, black);
        c.vline(x + 29, y, y + 29, black);
        if (q == k) {
            c.rect(x + 2, y + 2, 26, 26, silver);
            // a thick green tick
            c.poly({{x + 5.0, y + 15.0}, {x + 9.0, y + 11.0}, {x + 13.0, y + 16.0}, {x + 22.0, y + 5.0},
                    {x + 26.0, y + 9.0}, {x + 13.0, y + 25.0}},
                   dkgreen);
            c.poly({{x + 6.0, y + 15.0}, {x + 9.0, y + 12.5}, {x + 13.0, y + 17.5}, {x + 22.0, y + 6.5},
                    {x + 24.5, y + 9.0}, {x + 13.0, y + 23.0}},
                   green);
        }
    }
    return c;
}

const std::map<int, std::function<void(Canvas &)>> &tiles() {
    static const std::map<int, std::function<void(Canvas &)>> m = {
        {200, t200}, {201, t201}, {202, t202}, {203, t203}, {204, t204}, {205, t205}, {206, t206},
        {207, t207}, {208, t208}, {209, t209}, {210, t210}, {211, t211}, {212, t212}, {213, t213},
        {214, t214}, {217, t217}, {218, t218}, {219, t219}, {220, t220}, {221, t221}, {222, t222},
        {223, t223}, {224, t224}, {225, t225}, {226, t226}, {227, t227}, {228, t228}, {229, t229},
        {230, t230}, {233, t233}, {234, t234}, {235, t235}, {236, t236}, {237, t237}, {238, t238},
        {239, t239}, {240, t240}, {241, t241}, {242, t242}, {243, t243}, {244, t244}, {245, t245},
        {246, t246},
    };
    return m;
}

}  // namespace

bool is_map_picture(int id) { return tiles().count(id) || id == 231 || id == 232 || (id >= 247 && id <= 250); }

art::Canvas map_picture(int id) {
    if (id == 231 || id == 232) {
        Canvas c(11, 11);
        if (id == 231)
            t231(c);
        else
            t232(c);
        return c;
    }
    if (id >= 247 && id <= 250) return scroll(id - 247);
    auto it = tiles().find(id);
    if (it == tiles().end()) return Canvas();
    Canvas c(id == 233 || id == 234 ? 32 : W, id == 233 || id == 234 ? 32 : H);
    it->second(c);
    return c;
}

}  // namespace pictures
