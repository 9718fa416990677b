// The about box animation: a tall building and a red-roofed house on a round lawn, turning once
// round the vertical axis over the 54 frames 701 to 754. A small software renderer draws it:
// perspective projection, a depth buffer, flat shading from a fixed light, and a palette of
// 256 colours made of shade ramps, one ramp per material.
#include <algorithm>
#include <vector>

#include "../art/trig.h"
#include "pictures.h"

using namespace art;

namespace pictures {

namespace {

constexpr int FW = 250, FH = 200, FRAMES = 54;
constexpr int LEVELS = 32;

struct V3 {
    double x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 unit(V3 a) {
    double l = art::tsqrt(dot(a, a));
    return l > 0 ? a * (1.0 / l) : a;
}

// Materials: each is a ramp of 32 shades of one base colour in the palette.
enum Material { Sky, Grass, Wall, Glass, Plaster, Roof, Wood, Stone, MaterialCount };
const Rgb kBase[MaterialCount] = {
    {0, 0, 0},        // sky: its own ramp, see palette()
    {40, 170, 50},    // grass
    {190, 190, 180},  // building wall
    {70, 140, 220},   // windows
    {245, 235, 200},  // house plaster
    {210, 40, 30},    // roof tiles
    {130, 80, 40},    // doors and trunks
    {150, 150, 150},  // paths and roof slab
};

Rgb palette(int material, int level) {
    double t = double(level) / (LEVELS - 1);
    if (material == Sky) return mix(Rgb{40, 70, 170}, Rgb{190, 215, 255}, t);
    Rgb b = kBase[material];
    Rgb dark = mix(Rgb{0, 0, 0}, b, 0.22);
    Rgb lit = t < 0.8 ? mix(dark, b, t / 0.8) : mix(b, Rgb{255, 255, 255}, (t - 0.8) / 0.2 * 0.35);
    return lit;
}

// What a face shows at a point (u, v) of its own surface, both 0..1 across and up the face.
enum Pattern { Plain, Windows, HouseFront, HouseSide, Lawn, Tiles };

struct Face {
    V3 p[4];
    double u[4], v[4];
    int material;
    Pattern pattern;
    double cols, rows;  // window grid of a Windows face
};

double frac(double a) { return a - double(long(a >= 0 ? a : a - 1)); }

int material_at(const Face &f, double u, double v) {
    switch (f.pattern) {
    case Windows: {
        double cu = frac(u * f.cols), cv = frac(v * f.rows);
        if (v > 0.06 && v < 0.97 && cu > 0.22 && cu < 0.78 && cv > 0.25 && cv < 0.72) return Glass;
        if (v <= 0.06 && u > 0.38 && u < 0.62) return Wood;  // the door
        return f.material;
    }
    case HouseFront:
        if (u > 0.42 && u < 0.58 && v < 0.62) return Wood;
        if (((u > 0.12 && u < 0.3) || (u > 0.7 && u < 0.88)) && v > 0.35 && v < 0.7) return Glass;
        return f.material;
    case HouseSide:
        if (u > 0.3 && u < 0.7 && v > 0.35 && v < 0.7) return Glass;
        return f.material;
    case Lawn: {
        // a paved path from the edge of the lawn to the house door
        if (u > 0.47 && u < 0.53 && v < 0.5) return Stone;
        return f.material;
    }
    case Tiles:
        if (frac(v * 6) < 0.12) return Wood;
        return f.material;
    case Plain:
    default:
        return f.material;
    }
}

void quad(std::vector<Face> &out, V3 a, V3 b, V3 c, V3 d, int mat, Pattern pat, double cols = 1, double rows = 1) {
    // a bottom-left, b bottom-right, c top-right, d top-left, as seen from outside
    Face f{{a, b, c, d}, {0, 1, 1, 0}, {0, 0, 1, 1}, mat, pat, cols, rows};
    out.push_back(f);
}

void box(std::vector<Face> &out, V3 lo, V3 hi, int wall, Pattern front, Pattern side, double cols, double rows,
         int top_mat) {
    V3 p000{lo.x, lo.y, lo.z}, p100{hi.x, lo.y, lo.z}, p010{lo.x, hi.y, lo.z}, p110{hi.x, hi.y, lo.z};
    V3 p001{lo.x, lo.y, hi.z}, p101{hi.x, lo.y, hi.z}, p011{lo.x, hi.y, hi.z}, p111{hi.x, hi.y, hi.z};
    quad(out, p001, p101, p111, p011, wall, front, cols, rows);  // +z
    quad(out, p100, p000, p010, p110, wall, side == Windows ? Windows : side, cols, rows);  // -z
    quad(out, p101, p100, p110, p111, wall, side, cols, rows);   // +x
    quad(out, p000, p001, p011, p010, wall, side, cols, rows);   // -x
    quad(out, p011, p111, p110, p010, top_mat, Plain);           // top
}

std::vector<Face> scene() {
    std::vector<Face> f;
    // the lawn: a flat disc made of thin wedges
    const int seg = 48;
    for (int i = 0; i < seg; ++i) {
        double a0 = 2 * art::kPi * i / seg, a1 = 2 * art::kPi * (i + 1) / seg;
        V3 c{0, 0, 0}, e0{3.3 * art::tcos(a0), 0, 3.3 * art::tsin(a0)}, e1{3.3 * art::tcos(a1), 0, 3.3 * art::tsin(a1)};
        Face w{{c, e1, e0, c}, {0.5, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}, Grass, Plain, 1, 1};
        f.push_back(w);
    }
    // a path across the lawn to the house door (slightly above the grass)
    quad(f, V3{1.05, 0.01, 3.1}, V3{1.45, 0.01, 3.1}, V3{1.45, 0.01, 0.4}, V3{1.05, 0.01, 0.4}, Stone, Plain);
    // the tall building with rows of windows and a roof slab
    box(f, V3{-2.1, 0, -1.3}, V3{-0.6, 3.4, 0.2}, Wall, Windows, Windows, 3, 9, Stone);
    box(f, V3{-1.7, 3.4, -0.9}, V3{-1.1, 3.75, -0.3}, Stone, Plain, Plain, 1, 1, Stone);
    // the house: plaster walls under a red gable roof
    const double hx0 = 0.4, hx1 = 2.1, hz0 = -0.8, hz1 = 0.4, hh = 1.0, ridge = 1.75, eave = 0.15;
    box(f, V3{hx0, 0, hz0}, V3{hx1, hh, hz1}, Plaster, HouseFront, HouseSide, 1, 1, Plaster);
    double mz = (hz0 + hz1) / 2;
    // gable ends (triangles as degenerate quads)
    Face g1{{V3{hx0, hh, hz1}, V3{hx0, hh, hz0}, V3{hx0, ridge, mz}, V3{hx0, ridge, mz}},
            {0, 1, 0.5, 0.5}, {0, 0, 1, 1}, Plaster, Plain, 1, 1};
    Face g2{{V3{hx1, hh, hz0}, V3{hx1, hh, hz1}, V3{hx1, ridge, mz}, V3{hx1, ridge, mz}},
            {0, 1, 0.5, 0.5}, {0, 0, 1, 1}, Plaster, Plain, 1, 1};
    f.push_back(g1);
    f.push_back(g2);
    // two roof slopes overhanging the walls
    quad(f, V3{hx1 + eave, hh - 0.1, hz1 + eave}, V3{hx0 - eave, hh - 0.1, hz1 + eave}, V3{hx0 - eave, ridge, mz},
         V3{hx1 + eave, ridge, mz}, Roof, Tiles);
    quad(f, V3{hx0 - eave, hh - 0.1, hz0 - eave}, V3{hx1 + eave, hh - 0.1, hz0 - eave}, V3{hx1 + eave, ridge, mz},
         V3{hx0 - eave, ridge, mz}, Roof, Tiles);
    // a chimney
    box(f, V3{1.6, 1.2, -0.45}, V3{1.8, 1.95, -0.25}, Roof, Plain, Plain, 1, 1, Wood);
    // a little tree: a trunk and a box crown
    box(f, V3{-0.15, 0, 1.45}, V3{0.05, 0.6, 1.65}, Wood, Plain, Plain, 1, 1, Wood);
    box(f, V3{-0.45, 0.6, 1.15}, V3{0.35, 1.3, 1.95}, Grass, Plain, Plain, 1, 1, Grass);
    return f;
}

struct Proj {
    double sx, sy, iz;  // screen position and 1/depth
};

}  // namespace

art::Canvas animation_frame(int id) {
    const int k = id - 701;
    const double angle = 2 * art::kPi * k / FRAMES;
    const double ca = art::tcos(angle), sa = art::tsin(angle);
    const V3 eye{0, 3.6, 8.8};
    const V3 target{0, 1.25, 0};
    const V3 fwd = unit(target - eye), right = unit(cross(fwd, V3{0, 1, 0})), up = cross(right, fwd);
    const V3 light = unit(V3{-0.55, 0.75, 0.45});
    const double focal = 250;

    std::vector<int> index(size_t(FW) * FH);
    std::vector<double> zbuf(size_t(FW) * FH, 0.0);
    for (int y = 0; y < FH; ++y)
        for (int x = 0; x < FW; ++x) index[size_t(y) * FW + x] = Sky * LEVELS + (LEVELS - 1) * y / (FH - 1);

    for (const Face &face : scene()) {
        V3 w[4];
        for (int i = 0; i < 4; ++i) {
            const V3 &p = face.p[i];
            w[i] = V3{p.x * ca - p.z * sa, p.y, p.x * sa + p.z * ca};
        }
        V3 n = unit(cross(w[1] - w[0], w[3] - w[0]));
        if (dot(n, n) < 0.5) n = unit(cross(w[1] - w[0], w[2] - w[0]));
        if (dot(n, eye - w[0]) < 0) n = n * -1.0;  // light the side that faces the eye
        double lambert = dot(n, light);
        double intensity = 0.32 + 0.68 * (lambert > 0 ? lambert : 0);
        Proj pr[4];
        for (int i = 0; i < 4; ++i) {
            V3 r = w[i] - eye;
            double cz = dot(r, fwd);
            pr[i] = {FW / 2.0 + focal * dot(r, right) / cz, FH / 2.0 - focal * dot(r, up) / cz + 8, 1.0 / cz};
        }
        // two triangles (0 1 2) and (0 2 3), perspective-correct u and v
        const int tri[2][3] = {{0, 1, 2}, {0, 2, 3}};
        for (const auto &t : tri) {
            const Proj &a = pr[t[0]], &b = pr[t[1]], &c = pr[t[2]];
            double den = (b.sy - c.sy) * (a.sx - c.sx) + (c.sx - b.sx) * (a.sy - c.sy);
            if (den > -1e-9 && den < 1e-9) continue;
            int x0 = std::max(0, int(std::min({a.sx, b.sx, c.sx}))), x1 = std::min(FW - 1, int(std::max({a.sx, b.sx, c.sx})) + 1);
            int y0 = std::max(0, int(std::min({a.sy, b.sy, c.sy}))), y1 = std::min(FH - 1, int(std::max({a.sy, b.sy, c.sy})) + 1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    double px = x + 0.5, py = y + 0.5;
                    double l0 = ((b.sy - c.sy) * (px - c.sx) + (c.sx - b.sx) * (py - c.sy)) / den;
                    double l1 = ((c.sy - a.sy) * (px - c.sx) + (a.sx - c.sx) * (py - c.sy)) / den;
                    double l2 = 1 - l0 - l1;
                    if (l0 < -1e-9 || l1 < -1e-9 || l2 < -1e-9) continue;
                    double iz = l0 * a.iz + l1 * b.iz + l2 * c.iz;
                    // the path and other decals sit a hair above what they cover
                    double bias = face.material == Stone && face.pattern == Plain ? 1.0002 : 1.0;
                    size_t at = size_t(y) * FW + x;
                    if (iz * bias <= zbuf[at]) continue;
                    zbuf[at] = iz * bias;
                    double u = (l0 * face.u[t[0]] * a.iz + l1 * face.u[t[1]] * b.iz + l2 * face.u[t[2]] * c.iz) / iz;
                    double v = (l0 * face.v[t[0]] * a.iz + l1 * face.v[t[1]] * b.iz + l2 * face.v[t[2]] * c.iz) / iz;
                    int mat = material_at(face, u, v);
                    double shade = intensity;
                    if (mat == Glass) shade = 0.45 + 0.55 * intensity;  // glass catches the sky
                    int level = int(shade * (LEVELS - 1) + 0.5);
                    index[at] = mat * LEVELS + std::min(LEVELS - 1, std::max(0, level));
                }
        }
    }
    Canvas c(FW, FH);
    for (int y = 0; y < FH; ++y)
        for (int x = 0; x < FW; ++x) {
            int i = index[size_t(y) * FW + x];
            c.set(x, y, palette(i / LEVELS, i % LEVELS));
        }
    return c;
}

}  // namespace pictures
