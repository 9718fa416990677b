// The software raster shared by both backends: pictures, contexts, copies, pens and lines.
#include <png.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include "platform/backend.h"
#include "platform/internal.h"

namespace {

struct dc_data {
    pf_window window = 0;              // window contexts
    pf_picture selected = 0;           // memory contexts
    pf_rect clip;                      // window coordinates
    pf_rect dirty;                     // what this context changed on its window
    pf_pen pen = 0;
    int cur_x = 0, cur_y = 0;
    bool painting = false;
};

struct pen_data {
    int width;
    pf_color color;
};

std::string g_picture_dir = ".";
// Decoded pictures, each read from its file once and shared by every handle to it.
std::map<int, std::shared_ptr<const pf_image>> g_decoded;
std::map<pf_picture, std::shared_ptr<const pf_image>> g_pictures;
pf_picture g_next_picture = 1;
std::map<pf_dc, dc_data> g_dcs;
pf_dc g_next_dc = 1;
std::map<pf_pen, pen_data> g_pens;
pf_pen g_next_pen = 1;

void grow(pf_rect& a, const pf_rect& b) {
    if (b.empty()) return;
    if (a.empty()) {
        a = b;
        return;
    }
    a.left = std::min(a.left, b.left);
    a.top = std::min(a.top, b.top);
    a.right = std::max(a.right, b.right);
    a.bottom = std::max(a.bottom, b.bottom);
}

pf_rect intersect(const pf_rect& a, const pf_rect& b) {
    pf_rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    if (r.empty()) return pf_rect{};
    return r;
}

// The pixels a context draws on, with its clip.
pf_image* target_of(dc_data& d) {
    if (d.window) {
        pf_win* w = pf_find(d.window);
        return w ? &w->fb : nullptr;
    }
    return nullptr;   // drawing into pictures is not needed by the game
}

const pf_image* source_of(const dc_data& d) {
    auto it = g_pictures.find(d.selected);
    return it == g_pictures.end() ? nullptr : it->second.get();
}

void plot(pf_image& img, const pf_rect& clip, int x, int y, pf_color c) {
    if (x < clip.left || y < clip.top || x >= clip.right || y >= clip.bottom) return;
    img.px[size_t(y) * size_t(img.w) + size_t(x)] = c;
}

}  // namespace

void pf_draw_reset() {
    g_pictures.clear();
    g_dcs.clear();
    g_pens.clear();
    g_next_picture = g_next_dc = g_next_pen = 1;
}

void pf_set_picture_dir(const std::string& dir) {
    if (dir != g_picture_dir) g_decoded.clear();
    g_picture_dir = dir;
}

const std::string& pf_picture_dir() { return g_picture_dir; }

bool pf_read_png(const std::string& path, pf_image* out) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> buf(size_t(img.width) * img.height);
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    out->w = int(img.width);
    out->h = int(img.height);
    out->px.resize(buf.size());
    out->alpha.clear();
    bool any_transparent = false;
    for (size_t i = 0; i < buf.size(); ++i) {
        out->px[i] = buf[i] & 0xFFFFFF;
        if ((buf[i] >> 24) != 0xFF) any_transparent = true;
    }
    if (any_transparent) {
        out->alpha.resize(buf.size());
        for (size_t i = 0; i < buf.size(); ++i) out->alpha[i] = uint8_t(buf[i] >> 24);
    }
    return true;
}

bool pf_write_png(const std::string& path, const pf_image& img) {
    if (img.w <= 0 || img.h <= 0) return false;
    png_image out;
    std::memset(&out, 0, sizeof out);
    out.version = PNG_IMAGE_VERSION;
    out.width = png_uint_32(img.w);
    out.height = png_uint_32(img.h);
    out.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(size_t(img.w) * size_t(img.h) * 3);
    for (size_t i = 0; i < img.px.size(); ++i) {
        rgb[i * 3] = uint8_t(img.px[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(img.px[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(img.px[i]);
    }
    // Written next to the target and renamed, so a reader never sees half a file.
    std::string tmp = path + ".tmp";
    bool ok = png_image_write_to_file(&out, tmp.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&out);
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

pf_picture pf_load_picture(int id) {
    auto it = g_decoded.find(id);
    if (it == g_decoded.end()) {
        auto img = std::make_shared<pf_image>();
        if (!pf_read_png(g_picture_dir + "/" + std::to_string(id) + ".png", img.get())) return 0;
        it = g_decoded.emplace(id, img).first;
    }
    pf_picture h = g_next_picture++;
    g_pictures[h] = it->second;
    return h;
}

void pf_delete_picture(pf_picture p) {
    if (!p) return;
    g_pictures.erase(p);
    for (auto& [h, d] : g_dcs)
        if (d.selected == p) d.selected = 0;
}

const pf_image* pf_picture_image(pf_picture p) {
    auto it = g_pictures.find(p);
    return it == g_pictures.end() ? nullptr : it->second.get();
}

int pf_pictures_loaded() { return int(g_pictures.size()); }

pf_dc pf_get_dc(pf_window w) {
    pf_win* win = pf_find(w);
    if (!win) return 0;
    pf_dc h = g_next_dc++;
    dc_data d;
    d.window = w;
    d.clip = pf_rect{0, 0, win->client_w, win->client_h};
    g_dcs[h] = d;
    return h;
}

static void finish_window_dc(pf_dc dc) {
    auto it = g_dcs.find(dc);
    if (it == g_dcs.end()) return;
    dc_data d = it->second;
    g_dcs.erase(it);
    if (d.window && !d.dirty.empty() && pf_find(d.window) && pf_backend_now())
        pf_backend_now()->present(d.window, d.dirty);
}

void pf_release_dc(pf_window, pf_dc dc) { finish_window_dc(dc); }

pf_dc pf_begin_paint(pf_window w, pf_rect* invalid) {
    pf_win* win = pf_find(w);
    if (!win) return 0;
    pf_rect r = win->invalid;
    win->invalid = pf_rect{};
    bool erase = win->erase;
    win->erase = false;
    if (invalid) *invalid = r;
    pf_dc h = g_next_dc++;
    dc_data d;
    d.window = w;
    d.clip = r;
    d.painting = true;
    g_dcs[h] = d;
    if (erase && !r.empty()) pf_fill_rect(h, r, win->background);
    return h;
}

void pf_end_paint(pf_window, pf_dc dc) { finish_window_dc(dc); }

pf_dc pf_create_memory_dc(pf_dc) {
    pf_dc h = g_next_dc++;
    g_dcs[h] = dc_data{};
    return h;
}

void pf_delete_dc(pf_dc dc) { g_dcs.erase(dc); }

pf_picture pf_select_picture(pf_dc memory_dc, pf_picture p) {
    auto it = g_dcs.find(memory_dc);
    if (it == g_dcs.end()) return 0;
    pf_picture old = it->second.selected;
    it->second.selected = p;
    return old;
}

pf_pen pf_select_pen(pf_dc dc, pf_pen pen) {
    auto it = g_dcs.find(dc);
    if (it == g_dcs.end()) return 0;
    pf_pen old = it->second.pen;
    it->second.pen = pen;
    return old;
}

void pf_set_stretch_mode(pf_dc, int) {}

void pf_stretch_copy(pf_dc dst, int x, int y, int w, int h, pf_dc src, int sx, int sy, int sw, int sh,
                     int op) {
    auto di = g_dcs.find(dst);
    auto si = g_dcs.find(src);
    if (di == g_dcs.end() || si == g_dcs.end() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    pf_image* out = target_of(di->second);
    const pf_image* in = source_of(si->second);
    if (!out || !in) return;
    pf_rect area = intersect(pf_rect{x, y, x + w, y + h}, di->second.clip);
    area = intersect(area, pf_rect{0, 0, out->w, out->h});
    if (area.empty()) return;
    // Column map once per copy: each destination column takes the source column it falls in.
    std::vector<int> cols(size_t(area.width()));
    for (int px = area.left; px < area.right; ++px) {
        int s = sx + int((int64_t(px - x) * sw) / w);
        cols[size_t(px - area.left)] = s;
    }
    for (int py = area.top; py < area.bottom; ++py) {
        int srow = sy + int((int64_t(py - y) * sh) / h);
        uint32_t* o = &out->px[size_t(py) * size_t(out->w)];
        if (srow < 0 || srow >= in->h) continue;
        const uint32_t* irow = &in->px[size_t(srow) * size_t(in->w)];
        for (int px = area.left; px < area.right; ++px) {
            int s = cols[size_t(px - area.left)];
            if (s < 0 || s >= in->w) continue;
            uint32_t c = irow[s];
            o[px] = op == PF_OP_AND ? (o[px] & c) : c;
        }
    }
    grow(di->second.dirty, area);
}

void pf_copy(pf_dc dst, int x, int y, int w, int h, pf_dc src, int sx, int sy, int op) {
    pf_stretch_copy(dst, x, y, w, h, src, sx, sy, w, h, op);
}

void pf_fill_rect(pf_dc dc, const pf_rect& r, pf_color c) {
    auto di = g_dcs.find(dc);
    if (di == g_dcs.end()) return;
    pf_image* out = target_of(di->second);
    if (!out) return;
    pf_rect area = intersect(intersect(r, di->second.clip), pf_rect{0, 0, out->w, out->h});
    if (area.empty()) return;
    for (int py = area.top; py < area.bottom; ++py)
        std::fill(out->px.begin() + py * out->w + area.left, out->px.begin() + py * out->w + area.right, c);
    grow(di->second.dirty, area);
}

pf_pen pf_create_pen(int width, pf_color c) {
    pf_pen h = g_next_pen++;
    g_pens[h] = pen_data{std::max(width, 1), c};
    return h;
}

void pf_delete_pen(pf_pen pen) {
    g_pens.erase(pen);
    for (auto& [h, d] : g_dcs)
        if (d.pen == pen) d.pen = 0;
}

void pf_move_to(pf_dc dc, int x, int y) {
    auto it = g_dcs.find(dc);
    if (it == g_dcs.end()) return;
    it->second.cur_x = x;
    it->second.cur_y = y;
}

void pf_line_to(pf_dc dc, int x1, int y1) {
    auto it = g_dcs.find(dc);
    if (it == g_dcs.end()) return;
    dc_data& d = it->second;
    int x0 = d.cur_x, y0 = d.cur_y;
    d.cur_x = x1;
    d.cur_y = y1;
    pf_image* out = target_of(d);
    if (!out) return;
    int width = 1;
    pf_color color = PF_BLACK;
    auto pi = g_pens.find(d.pen);
    if (pi != g_pens.end()) {
        width = pi->second.width;
        color = pi->second.color;
    }
    pf_rect clip = intersect(d.clip, pf_rect{0, 0, out->w, out->h});
    if (clip.empty()) return;
    // Long lines (grid lines to the screen edge) are cut to the clip first.
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int stx = x0 < x1 ? 1 : -1, sty = y0 < y1 ? 1 : -1;
    int lo = -(width / 2), hi = lo + width;   // a wide pen covers [p+lo, p+hi)
    pf_rect touched{};
    auto stamp = [&](int px, int py) {
        for (int oy = lo; oy < hi; ++oy)
            for (int ox = lo; ox < hi; ++ox) plot(*out, clip, px + ox, py + oy, color);
        grow(touched, pf_rect{px + lo, py + lo, px + hi, py + hi});
    };
    if (dy == 0 && width == 1) {
        // Horizontal line: one span.
        int a = std::min(x0, stx > 0 ? x1 - 1 : x1 + 1), b = std::max(x0, stx > 0 ? x1 - 1 : x1 + 1);
        if (x0 == x1) return;
        if (y0 < clip.top || y0 >= clip.bottom) return;
        a = std::max(a, clip.left);
        b = std::min(b, clip.right - 1);
        for (int px = a; px <= b; ++px) out->px[size_t(y0) * size_t(out->w) + size_t(px)] = color;
        if (a <= b) grow(d.dirty, pf_rect{a, y0, b + 1, y0 + 1});
        return;
    }
    if (dx == 0 && width == 1) {
        if (y0 == y1) return;
        int a = std::min(y0, sty > 0 ? y1 - 1 : y1 + 1), b = std::max(y0, sty > 0 ? y1 - 1 : y1 + 1);
        if (x0 < clip.left || x0 >= clip.right) return;
        a = std::max(a, clip.top);
        b = std::min(b, clip.bottom - 1);
        for (int py = a; py <= b; ++py) out->px[size_t(py) * size_t(out->w) + size_t(x0)] = color;
        if (a <= b) grow(d.dirty, pf_rect{x0, a, x0 + 1, b + 1});
        return;
    }
    int err = dx - dy;
    int x = x0, y = y0;
    while (!(x == x1 && y == y1)) {
        stamp(x, y);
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
    grow(d.dirty, intersect(touched, clip));
}

const pf_image* pf_framebuffer(pf_window w) {
    pf_win* win = pf_find(w);
    return win ? &win->fb : nullptr;
}
