// The decorative pictures: the title, the election city, the information dialog's map, the trophy
// of the name entry, the OK button face, and the program icon at any size and as SVG.
#include <cstdio>
#include <string>
#include <utility>

#include "../art/font.h"
#include "../art/trig.h"
#include "pictures.h"

using namespace art;
using namespace art::pal16;

namespace pictures {

namespace {

// Blends from top in the first row to bottom in the last. The divisor is the height minus one so
// that the last row reaches exactly 1, which means the canvas must be at least two rows high.
void vertical_gradient(Canvas &c, Rgb top, Rgb bottom) {
    for (int y = 0; y < c.height(); ++y) {
        Rgb k = mix(top, bottom, double(y) / (c.height() - 1));
        c.hline(0, c.width() - 1, y, k);
    }
}

// Text in the 5x7 font with each font pixel drawn as a sx by sy block.
void big_text(Canvas &c, int x, int y, const std::string &t, int sx, int sy, Rgb top, Rgb bottom) {
    for (char ch : t) {
        // Each of the seven glyph rows is a five-bit pattern whose bit 0x10 is the leftmost
        // column.
        const unsigned char *g = glyph(ch);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g[row] & (0x10 >> col))
                    for (int j = 0; j < sy; ++j) {
                        // The gradient runs over the whole letter height, not over each block:
                        // with sy = 8 the last line is 6 * 8 + 7 = 55, divided by 55, which gives
                        // exactly bottom.
                        Rgb k = mix(top, bottom, double(row * sy + j) / (7 * sy - 1));
                        c.hline(x + col * sx, x + col * sx + sx - 1, y + row * sy + j, k);
                    }
        // Five columns plus one blank one; big_width relies on the same step of six.
        x += 6 * sx;
    }
}

// Leaves out the blank column after the last letter so that centring is exact: 13 letters at sx =
// 5 take 13 * 30 - 5 = 385 pixels. An empty string gives -sx.
int big_width(const std::string &t, int sx) { return int(t.size()) * 6 * sx - sx; }

// A row of buildings along the bottom of a picture, with lit windows when lit is set.
void skyline(Canvas &c, int base, uint32_t seed, Rgb body, Rgb win, bool lit, int min_h, int max_h) {
    // The seed fixes the whole row of buildings. Every size, shade, antenna and gap draws from
    // this one stream, so adding or moving a draw changes all the buildings that follow.
    Lcg rng(seed);
    // Starting at or left of the edge lets the first building be cut off, so the row doesn't seem
    // to begin at the border.
    int x = -rng.below(10);
    while (x < c.width()) {
        // max_h must be greater than min_h, since their difference is the range of the draw. The
        // width of at least 18 also guarantees that the loop advances.
        int w = 18 + rng.below(26), h = min_h + rng.below(max_h - min_h);
        Rgb b = mix(body, Rgb{0, 0, 0}, rng.below(30) / 100.0);
        c.rect(x, base - h, w, h, b);
        if (rng.below(4) == 0) c.rect(x + w / 2 - 1, base - h - 8, 2, 8, b);  // an antenna
        for (int wy = base - h + 5; wy < base - 5; wy += 7)
            for (int wx = x + 4; wx < x + w - 5; wx += 6)
                if (!lit || rng.below(3)) c.rect(wx, wy, 3, 4, win);
        x += w + rng.below(4);
    }
}

// (x, y) is the centre of the crown. The trunk starts there and goes down 1.2 r, and is drawn
// first so that the crown hides its upper part.
void tree_aa(Canvas &c, double x, double y, double r) {
    c.rect(int(x - r / 6), int(y), int(r / 3) + 1, int(r * 1.2), Rgb{110, 70, 30});
    c.disc_aa(x, y, r, Rgb{20, 110, 30});
    c.disc_aa(x - r / 4, y - r / 4, r * 0.6, Rgb{50, 160, 50});
}

// x is the left wall and y the ground line, with everything measured upwards from it. For w = 40,
// h = 26 and y = 160 the walls start at 134, the roof peaks at 116 and the eaves stick out 4
// pixels on each side.
void house_aa(Canvas &c, double x, double y, double w, double h, Rgb wall, Rgb roof) {
    c.rect(int(x), int(y - h), int(w), int(h), wall);
    c.poly_aa({{x - w * 0.1, y - h}, {x + w / 2, y - h - w * 0.45}, {x + w * 1.1, y - h}}, roof);
    c.rect(int(x + w * 0.4), int(y - h * 0.6), int(w * 0.2), int(h * 0.6), Rgb{110, 60, 30});
    c.rect(int(x + w * 0.12), int(y - h * 0.75), int(w * 0.18), int(h * 0.3), Rgb{120, 180, 230});
    c.rect(int(x + w * 0.7), int(y - h * 0.75), int(w * 0.18), int(h * 0.3), Rgb{120, 180, 230});
}

}  // namespace

art::Canvas title_picture() {
    Canvas c(430, 160);
    vertical_gradient(c, Rgb{10, 20, 70}, Rgb{150, 60, 110});
    // stars and a moon
    Lcg rng(1200);
    for (int i = 0; i < 70; ++i) c.set(rng.below(430), rng.below(80), Rgb{255, 255, 220});
    c.disc_aa(372, 30, 14, Rgb{255, 250, 210});
    // A second disc in the sky colour cuts the moon to a crescent. Its colour is the gradient's
    // value at row 26, the disc's own centre, so a change to the gradient or to the position must
    // be repeated here.
    c.disc_aa(378, 26, 12, mix(Rgb{10, 20, 70}, Rgb{150, 60, 110}, 26.0 / 159));
    skyline(c, 160, 1201, Rgb{30, 25, 60}, Rgb{255, 220, 90}, true, 16, 46);
    // the name, with a shadow under it
    const std::string name = "TerraCidadela";
    const int sx = 5, sy = 8;
    int x = (430 - big_width(name, sx)) / 2, y = 28;
    // Three passes, each covering most of the one before: the shadow stays visible below and to
    // the right, the pale copy as a thin rim above and to the left.
    big_text(c, x + 4, y + 4, name, sx, sy, Rgb{20, 10, 30}, Rgb{20, 10, 30});
    big_text(c, x - 1, y - 1, name, sx, sy, Rgb{255, 255, 255}, Rgb{255, 200, 120});
    big_text(c, x, y, name, sx, sy, Rgb{255, 240, 80}, Rgb{230, 110, 20});
    const std::string sub = "A CITY OF YOUR OWN  -  2.1";
    draw_text(c, (430 - text_width(sub, 2)) / 2 + 1, 98, sub, Rgb{20, 10, 30}, 2);
    draw_text(c, (430 - text_width(sub, 2)) / 2, 97, sub, Rgb{230, 230, 255}, 2);
    c.frame(0, 0, 430, 160, black);
    return c;
}

art::Canvas election_picture() {
    Canvas c(480, 200);
    vertical_gradient(c, Rgb{90, 150, 230}, Rgb{200, 225, 255});
    c.disc_aa(60, 45, 24, Rgb{255, 230, 90});
    // far towers, then houses and trees, then the square with the crowd
    skyline(c, 150, 1202, Rgb{120, 130, 160}, Rgb{200, 220, 240}, false, 40, 110);
    c.rect(0, 150, 480, 50, Rgb{90, 170, 80});
    Lcg rng(1203);
    for (int i = 0; i < 8; ++i) {
        double hx = 10 + i * 60 + rng.below(10);
        // Walls alternate every two houses and roofs change on every third, so a pairing repeats
        // only after six houses.
        house_aa(c, hx, 160, 40, 26, i % 2 ? Rgb{245, 235, 200} : Rgb{230, 220, 230},
                 i % 3 ? Rgb{200, 50, 40} : Rgb{150, 60, 40});
        // Ten pixels beyond the right wall, which puts the tree in the gap before the next house.
        tree_aa(c, hx + 50, 140, 9);
    }
    c.rect(0, 168, 480, 32, Rgb{170, 170, 170});
    for (int x = 0; x < 480; x += 24) c.vline(x, 168, 199, Rgb{150, 150, 150});
    // bunting across the sky
    for (int x = 0; x < 480; x += 16) {
        // A parabola repeated every 160 pixels: the flag at x = 0 hangs from 20 + 6400 / 400 = 36
        // and the one at x = 80 from 20, so the string is highest in mid-span and dips at
        // multiples of 160.
        double y0 = 20 + (x % 160 - 80) * (x % 160 - 80) / 400.0;
        Rgb k = (x / 16) % 3 == 0 ? Rgb{220, 30, 30} : (x / 16) % 3 == 1 ? Rgb{250, 220, 30} : Rgb{30, 120, 220};
        c.poly_aa({{double(x), y0}, {x + 12.0, y0}, {x + 6.0, y0 + 12}}, k);
    }
    // a crowd of voters
    for (int i = 0; i < 40; ++i) {
        int px = 8 + i * 12 + rng.below(5), py = 176 + rng.below(12);
        // Braces evaluate their items from left to right, so red, green and blue take their draws
        // in a fixed order. Each stays below 256 before the cast.
        Rgb shirt{uint8_t(60 + rng.below(190)), uint8_t(60 + rng.below(190)), uint8_t(60 + rng.below(190))};
        c.rect(px - 3, py, 7, 10, shirt);
        c.disc_aa(px + 0.5, py - 3, 3, Rgb{240, 200, 160});
        // Picks voters 3, 10, 17, 24, 31 and 38. Neighbours stand about 12 pixels apart and the
        // sign is 27 wide, so people drawn later can overlap it.
        if (i % 7 == 3) {  // a placard
            c.vline(px + 4, py - 14, py + 2, Rgb{110, 70, 30});
            c.rect(px - 8, py - 23, 27, 10, white);
            c.frame(px - 8, py - 23, 27, 10, black);
            draw_text(c, px - 6, py - 21, "VOTE", Rgb{200, 30, 30}, 1);
        }
    }
    c.frame(0, 0, 480, 200, black);
    return c;
}

art::Canvas information_picture() {
    // A little town laid out from the map tiles, under a magnifying glass.
    static const int town[9][11] = {
        {240, 200, 225, 201, 201, 209, 209, 212, 212, 212, 228},
        {200, 207, 207, 202, 238, 222, 220, 213, 221, 224, 228},
        {240, 207, 206, 202, 214, 239, 219, 213, 229, 230, 228},
        {201, 201, 201, 203, 212, 212, 212, 211, 212, 212, 212},
        {200, 241, 218, 205, 226, 227, 217, 213, 235, 236, 237},
        {240, 225, 207, 205, 208, 228, 228, 213, 223, 242, 246},
        {200, 207, 206, 205, 240, 228, 228, 213, 200, 200, 240},
        {245, 245, 245, 205, 245, 200, 200, 213, 245, 200, 200},
        {243, 243, 243, 243, 243, 243, 244, 243, 243, 243, 243},
    };
    Canvas c(420, 264, silver);
    for (int j = 0; j < 9; ++j)
        for (int i = 0; i < 11; ++i) {
            // The numbers in town are picture ids, and the tile is drawn afresh for each cell.
            // Cells are 36 by 27 pixels apart, the step the grid lines below must share.
            Canvas t = map_picture(town[j][i]);
            c.blit(t, 12 + i * 36, 10 + j * 27);
        }
    // grid lines as on the map
    for (int j = 0; j <= 9; ++j) c.hline(12, 12 + 11 * 36, 10 + j * 27, black);
    // One line more than there are columns, to close the right side at x = 12 + 396 = 408.
    for (int i = 0; i <= 11; ++i) c.vline(12 + i * 36, 10, 10 + 9 * 27, black);
    // the magnifying glass over the middle of the town
    double gx = 250, gy = 120, r = 46;
    for (int y = int(gy - r); y <= int(gy + r); ++y)
        for (int x = int(gx - r); x <= int(gx + r); ++x) {
            double dx = x - gx, dy = y - gy;
            if (dx * dx + dy * dy > r * r) continue;
            // twice as large inside the lens
            Rgb src = c.get(int(gx + dx / 2), int(gy + dy / 2));
            c.set(x, y, mix(src, white, 0.08));
        }
    Canvas lens = c;
    for (int y = 0; y < 264; ++y)
        for (int x = 0; x < 420; ++x) {
            double dx = x - gx, dy = y - gy;
            double d2 = dx * dx + dy * dy;
            if (d2 <= r * r) continue;
            // The rim is the band between 46 and 52 pixels from the centre, just outside the
            // glass.
            if (d2 <= (r + 6) * (r + 6)) lens.set(x, y, Rgb{60, 60, 70});
        }
    c = lens;
    // The handle's two upper corners lie about 51 pixels from the centre, inside the rim, so no
    // gap shows. The dark collar comes after it and covers the joint.
    c.poly_aa({{gx + 34, gy + 38}, {gx + 42, gy + 30}, {gx + 92, gy + 80}, {gx + 84, gy + 88}}, Rgb{110, 60, 30});
    c.poly_aa({{gx + 36, gy + 38}, {gx + 42, gy + 32}, {gx + 50, gy + 40}, {gx + 44, gy + 46}}, Rgb{60, 60, 70});
    c.frame(0, 0, 420, 264, black);
    return c;
}

art::Canvas name_entry_picture() {
    // a golden trophy cup with laurels
    Canvas c(64, 64, Rgb{192, 192, 192});
    Rgb gold{240, 190, 40}, dark{170, 120, 20}, light{255, 240, 150};
    // laurel branches
    for (int i = 0; i < 6; ++i) {
        // t climbs from 0 to 1, taking the left branch from (10, 50) to (16, 20); the right one
        // mirrors it about x = 32.
        double t = i / 5.0;
        c.disc_aa(10 + t * 6, 50 - t * 30, 3.2, Rgb{40, 140, 50});
        c.disc_aa(54 - t * 6, 50 - t * 30, 3.2, Rgb{40, 140, 50});
    }
    c.poly_aa({{16, 8}, {48, 8}, {46, 24}, {40, 34}, {24, 34}, {18, 24}}, gold);  // bowl
    c.poly_aa({{20, 10}, {26, 10}, {24, 28}, {21, 24}}, light);
    c.poly_aa({{40, 10}, {47, 10}, {45, 24}, {38, 33}}, dark);
    c.disc_aa(14, 17, 6, gold);   // handles
    // A smaller disc in the background colour turns the gold one into a ring, so it must match the
    // canvas fill. It reaches x = 17, just short of the bowl's side at that height.
    c.disc_aa(14, 17, 3, Rgb{192, 192, 192});
    c.disc_aa(50, 17, 6, gold);
    c.disc_aa(50, 17, 3, Rgb{192, 192, 192});
    c.poly_aa({{29, 34}, {35, 34}, {36, 44}, {28, 44}}, dark);                   // stem
    c.poly_aa({{20, 44}, {44, 44}, {46, 54}, {18, 54}}, Rgb{120, 70, 30});       // base
    c.rect(24, 47, 16, 4, gold);
    draw_text(c, 26, 14, "1", Rgb{130, 80, 10}, 2);
    return c;
}

art::Canvas ok_button_picture() {
    Canvas c(64, 40, silver);
    // The same tick twice, the second slightly smaller, which leaves a dark green outline.
    c.poly({{8.0, 20.0}, {13.0, 15.0}, {18.0, 21.0}, {29.0, 7.0}, {34.0, 12.0}, {18.0, 31.0}}, dkgreen);
    c.poly({{9.5, 20.0}, {13.0, 16.5}, {18.0, 22.5}, {29.0, 8.5}, {32.5, 12.0}, {18.0, 29.5}}, green);
    draw_text(c, 38, 14, "OK", black, 2);
    return c;
}

namespace {

// One filled polygon of the icon. The bitmap and the SVG are both made from the same list of
// these, so a change to a shape shows up in both.
struct IconShape {
    std::vector<Pt> pts;   // on the icon's 32 by 32 grid
    Rgb colour;
};

// The icon, back to front: a round green plot with a tall building and a red-roofed house.
std::vector<IconShape> icon_shapes() {
    std::vector<IconShape> shapes;
    auto shape = [&shapes](std::vector<Pt> pts, Rgb col) { shapes.push_back({std::move(pts), col}); };
    std::vector<Pt> plot;
    for (int i = 0; i < 40; ++i) {
        // an oval of ground, drawn as a polygon
        double a = 2 * kPi * i / 40;
        double sn = tsin(a), cs = tcos(a);
        // Centred on (16, 25) with radii 15 and 6, the oval spans 1 to 31 across and 19 to 31
        // down, within the grid.
        plot.push_back({16 + 15 * cs, 25 + 6 * sn});
    }
    shape(plot, Rgb{40, 150, 50});
    // the tall building
    shape({{5, 4}, {14, 4}, {14, 26}, {5, 26}}, Rgb{170, 175, 185});
    shape({{14, 4}, {16, 6}, {16, 27}, {14, 26}}, Rgb{110, 115, 125});
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 3; ++col) {
            // The last window ends at x = 13.2 and y = 24.4, inside the front wall that ends at 14
            // and 26.
            double x = 6.3 + col * 2.7, y = 6 + row * 2.8;
            shape({{x, y}, {x + 1.5, y}, {x + 1.5, y + 1.6}, {x, y + 1.6}}, Rgb{60, 120, 210});
        }
    // the house
    shape({{17, 18}, {29, 18}, {29, 27}, {17, 27}}, Rgb{245, 235, 200});
    // The roof overhangs the walls by 1.5 on each side and reaches half a unit below their top,
    // which hides the seam.
    shape({{15.5, 18.5}, {23, 11}, {30.5, 18.5}}, Rgb{210, 40, 30});
    shape({{21.8, 21.5}, {24.2, 21.5}, {24.2, 27}, {21.8, 27}}, Rgb{120, 70, 30});
    shape({{18.2, 20}, {20.6, 20}, {20.6, 22.4}, {18.2, 22.4}}, Rgb{60, 120, 210});
    shape({{25.4, 20}, {27.8, 20}, {27.8, 22.4}, {25.4, 22.4}}, Rgb{60, 120, 210});
    return shapes;
}

}  // namespace

art::Canvas program_icon(int size) {
    // The shapes on a transparent background.
    Canvas c(size, size, white, 0);
    c.set_has_alpha(true);
    double k = size / 32.0;
    Canvas opaque(size, size, white, 255);
    // draw onto an opaque layer, tracking coverage in a separate mask
    Canvas mask(size, size, black, 255);
    // Both layers get the same polygons in the same order. White on the black mask then records
    // how much of each pixel the shapes cover, while the opaque layer holds their colours mixed
    // with the white beneath.
    for (const IconShape &s : icon_shapes()) {
        std::vector<Pt> pts;
        for (const Pt &p : s.pts) pts.push_back(Pt{p.x * k, p.y * k});
        opaque.poly_aa(pts, s.colour);
        mask.poly_aa(pts, white);
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t a = mask.get(x, y).r;
            // Untouched pixels keep the transparent fill, and the division by a below never sees
            // zero.
            if (!a) continue;
            // undo the blend against white for the colour of partly covered edge pixels
            Rgb p = opaque.get(x, y);
            if (a < 255) {
                auto un = [a](int v) {
                    // For colour 40 at a = 128 the layer holds about 147, and (147 * 255 - 255 *
                    // 127) / 128 gives back 39. At small a the rounding error grows by 255 / a,
                    // hence the clamp.
                    int r = (v * 255 - 255 * (255 - a)) / a;
                    return uint8_t(r < 0 ? 0 : r > 255 ? 255 : r);
                };
                p = Rgb{un(p.r), un(p.g), un(p.b)};
            }
            c.set(x, y, p, a);
        }
    return c;
}

// Points are written unscaled because the viewBox is the same 32 by 32 grid, and in list order
// because later polygons paint over earlier ones.
std::string program_icon_svg() {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n";
    // Holds one piece at a time, either a polygon's opening text of 34 characters or a single
    // point; snprintf would cut anything longer than 63.
    char buf[64];
    for (const IconShape &s : icon_shapes()) {
        std::snprintf(buf, sizeof buf, "  <polygon fill=\"#%02x%02x%02x\" points=\"", s.colour.r, s.colour.g, s.colour.b);
        svg += buf;
        for (size_t i = 0; i < s.pts.size(); ++i) {
            // A space goes before every point but the first. The decimal point depends on the C
            // locale being in force; a locale with decimal commas would garble the pairs.
            std::snprintf(buf, sizeof buf, "%s%.3f,%.3f", i ? " " : "", s.pts[i].x, s.pts[i].y);
            svg += buf;
        }
        svg += "\"/>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace pictures
