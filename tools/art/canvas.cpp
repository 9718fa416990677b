// Drawing primitives of the picture generators: plain integer and double arithmetic only.
#include "canvas.h"

#include <algorithm>

namespace art {

namespace pal16 {
// Entry i + 8 is the brighter partner of entry i, as with maroon at 1 and red at 9.
const Rgb all[16] = {black, maroon, dkgreen, olive, navy,   purple,  teal, silver,
                     grey,  red,    green,   yellow, blue, magenta, cyan, white};
}

Canvas::Canvas(int w, int h, Rgb fillc, uint8_t a) : w_(w), h_(h), px_(size_t(w) * h * 4) {
    // fill goes through set, so w_ and h_ must already be initialised. A translucent fill leaves
    // has_alpha_ false, and write_png then drops the alpha.
    fill(fillc, a);
}

Rgb Canvas::get(int x, int y) const {
    if (!inside(x, y)) return pal16::white;
    // Rows follow each other, four bytes per pixel: on a canvas 10 wide, (3, 2) starts at byte (2
    // * 10 + 3) * 4 = 92.
    const uint8_t *p = &px_[(size_t(y) * w_ + x) * 4];
    return Rgb{p[0], p[1], p[2]};
}

uint8_t Canvas::alpha(int x, int y) const {
    if (!inside(x, y)) return 0;
    return px_[(size_t(y) * w_ + x) * 4 + 3];
}

void Canvas::set(int x, int y, Rgb c, uint8_t a) {
    // This check does the clipping for the shapes drawn through set, which may run past the edges.
    if (!inside(x, y)) return;
    uint8_t *p = &px_[(size_t(y) * w_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = a;
}

void Canvas::blend(int x, int y, Rgb c, int a) {
    if (!inside(x, y) || a <= 0) return;
    if (a >= 255) {
        set(x, y, c);
        return;
    }
    uint8_t *p = &px_[(size_t(y) * w_ + x) * 4];
    // Adding 127 rounds to nearest: 100 over 0 at a = 127 gives 12827 / 255 = 50, not 49. The old
    // alpha plays no part in the mix.
    p[0] = uint8_t((p[0] * (255 - a) + c.r * a + 127) / 255);
    p[1] = uint8_t((p[1] * (255 - a) + c.g * a + 127) / 255);
    p[2] = uint8_t((p[2] * (255 - a) + c.b * a + 127) / 255);
    p[3] = 255;
}

void Canvas::fill(Rgb c, uint8_t a) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) set(x, y, c, a);
}

void Canvas::rect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Canvas::frame(int x, int y, int w, int h, Rgb c) {
    hline(x, x + w - 1, y, c);
    hline(x, x + w - 1, y + h - 1, c);
    vline(x, y, y + h - 1, c);
    vline(x + w - 1, y, y + h - 1, c);
}

void Canvas::hline(int x0, int x1, int y, Rgb c) {
    if (x0 > x1) std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x) set(x, y, c);
}

void Canvas::vline(int x, int y0, int y1, Rgb c) {
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y) set(x, y, c);
}

void Canvas::line(int x0, int y0, int x1, int y1, Rgb c) {
    int dx = x1 > x0 ? x1 - x0 : x0 - x1, sx = x0 < x1 ? 1 : -1;
    // dy is kept zero or negative, so err holds both error terms in one sum. From (0, 0) to (3, 1)
    // err starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    int dy = y1 > y0 ? y0 - y1 : y1 - y0, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::disc(int cx, int cy, int r, Rgb c) { ellipse(cx, cy, r, r, c); }

void Canvas::ellipse(int cx, int cy, int rx, int ry, Rgb c) {
    // (dx/rx)^2 + (dy/ry)^2 <= 1, in integers, measured from pixel centres.
    long rx2 = long(rx) * rx, ry2 = long(ry) * ry;
    // The slack of (rx2 + ry2) / 4 rounds out narrow shapes: with rx = 1, ry = 3 the offset (1, 1)
    // gives 10, over 9 but within 9 + 2. For circles it is too small to add a pixel.
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx)
            if (long(dx) * dx * ry2 + long(dy) * dy * rx2 <= rx2 * ry2 + (rx2 + ry2) / 4)
                set(cx + dx, cy + dy, c);
}

namespace {
// Even-odd test of the point against the polygon.
bool inside_poly(const std::vector<Pt> &pts, double x, double y) {
    bool in = false;
    size_t n = pts.size();
    // j trails i and starts at the last vertex, so the closing edge is tested without repeating
    // the first point.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Pt &a = pts[i], &b = pts[j];
        // Counting only one end of an edge makes a shared vertex count once when the outline
        // passes through it, and skips horizontal edges, which would divide by zero below.
        if ((a.y > y) != (b.y > y)) {
            double xc = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x < xc) in = !in;
        }
    }
    return in;
}

void bounds(const std::vector<Pt> &pts, int w, int h, int &x0, int &y0, int &x1, int &y1) {
    double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
    for (const Pt &p : pts) {
        minx = std::min(minx, p.x);
        miny = std::min(miny, p.y);
        maxx = std::max(maxx, p.x);
        maxy = std::max(maxy, p.y);
    }
    // The extra pixel on each side makes up for int() cutting toward zero. For a polygon well
    // outside the canvas the range comes out empty, and the callers' loops do not run.
    x0 = std::max(0, int(minx) - 1);
    y0 = std::max(0, int(miny) - 1);
    x1 = std::min(w - 1, int(maxx) + 1);
    y1 = std::min(h - 1, int(maxy) + 1);
}
}  // namespace

void Canvas::poly(const std::vector<Pt> &pts, Rgb c) {
    if (pts.size() < 3) return;
    int x0, y0, x1, y1;
    bounds(pts, w_, h_, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (inside_poly(pts, x + 0.5, y + 0.5)) set(x, y, c);
}

void Canvas::poly_aa(const std::vector<Pt> &pts, Rgb c) {
    if (pts.size() < 3) return;
    int x0, y0, x1, y1;
    bounds(pts, w_, h_, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside_poly(pts, x + 0.125 + sx * 0.25, y + 0.125 + sy * 0.25)) ++n;
            // Of 16 samples, 8 hits give coverage 127 and 16 give 255, which blend writes as the
            // plain colour.
            if (n) blend(x, y, c, n * 255 / 16);
        }
}

void Canvas::disc_aa(double cx, double cy, double r, Rgb c) {
    int x0 = std::max(0, int(cx - r) - 1), x1 = std::min(w_ - 1, int(cx + r) + 1);
    int y0 = std::max(0, int(cy - r) - 1), y1 = std::min(h_ - 1, int(cy + r) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    double dx = x + 0.125 + sx * 0.25 - cx, dy = y + 0.125 + sy * 0.25 - cy;
                    if (dx * dx + dy * dy <= r * r) ++n;
                }
            if (n) blend(x, y, c, n * 255 / 16);
        }
}

void Canvas::blit(const Canvas &src, int x, int y) {
    // Nothing is mixed here: a half-transparent source pixel replaces the target pixel, alpha
    // included.
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i)
            if (src.alpha(i, j)) set(x + i, y + j, src.get(i, j), src.alpha(i, j));
}

void Canvas::blit_scaled(const Canvas &src, int x, int y, int f) {
    for (int j = 0; j < src.height() * f; ++j)
        for (int i = 0; i < src.width() * f; ++i) {
            // With f = 3, columns 0 to 2 read source column 0 and 3 to 5 read column 1.
            int si = i / f, sj = j / f;
            if (src.alpha(si, sj)) set(x + i, y + j, src.get(si, sj), src.alpha(si, sj));
        }
}

Rgb mix(Rgb a, Rgb b, double t) {
    auto m = [t](int p, int q) {
        double v = p + (q - p) * t;
        // A t outside 0..1 extrapolates, so the clamp is needed: 100 to 200 at t = 2 gives 300,
        // which would wrap to 44 in a byte.
        if (v < 0) v = 0;
        if (v > 255) v = 255;
        return uint8_t(int(v + 0.5));
    };
    return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

}  // namespace art
