// The software raster shared by both backends: pictures, contexts, copies, pens and lines.
#ifdef TC_OWN_PNG
#include "platform/web/png_file.h"
#else
#include <png.h>
#endif
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include "platform/backend.h"
#include "platform/internal.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Nodes of the handle tables recycled instead of freed: contexts and pictures come and go for
// every block drawn, and a redraw must not call the allocator once the program has warmed up.
// A freed node holds the next free one; the list is plain data, so it outlives every table.
template <typename T>
struct recycled {
    using value_type = T;
    recycled() = default;
    template <typename U>
    recycled(const recycled<U>&) {}
    static void*& first_free() {
        static void* head = nullptr;
        return head;
    }
    T* allocate(size_t n) {
        static_assert(sizeof(T) >= sizeof(void*), "a node must hold a pointer");
        void*& head = first_free();
        if (n == 1 && head) {
            void* p = head;
            head = *static_cast<void**>(p);
            return static_cast<T*>(p);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        void*& head = first_free();
        *reinterpret_cast<void**>(p) = head;
        head = p;
    }
    template <typename U>
    bool operator==(const recycled<U>&) const {
        return true;
    }
    template <typename U>
    bool operator!=(const recycled<U>&) const {
        return false;
    }
};
template <typename K, typename V>
using table = std::map<K, V, std::less<K>, recycled<std::pair<const K, V>>>;

// n words of colour c from out: four at a time where the machine has the instructions, so that
// the fill runs at the memory's speed whatever the optimisation level.
void fill_words(uint32_t* out, size_t n, uint32_t c) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(int(c));
    for (; i + 8 <= n; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), v);
    }
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
#endif
    for (; i < n; ++i) out[i] = c;
}

struct dc_data {
    pf_window window = 0;              // window contexts
    pf_picture selected = 0;           // memory contexts
    pf_rect clip;                      // window coordinates
    pf_rect dirty;                     // what this context changed on its window
    pf_pen pen = 0;
    int cur_x = 0, cur_y = 0;
    bool painting = false;
    pf_color tint = 0;                 // copies into this context are tinted (pf_set_copy_tint)
    int tint_quarters = 0;
};

struct pen_data {
    int width;
    pf_color color;
};

std::string g_picture_dir = ".";
// Decoded pictures, each read from its file once and shared by every handle to it.
std::map<int, std::shared_ptr<const pf_image>> g_decoded;
table<pf_picture, std::shared_ptr<const pf_image>> g_pictures;
// Pictures made in memory (also in g_pictures): their pixels are theirs alone, so they may change.
table<pf_picture, pf_image*> g_made;
pf_picture g_next_picture = 1;
table<pf_dc, dc_data> g_dcs;
pf_dc g_next_dc = 1;
table<pf_pen, pen_data> g_pens;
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

// The erase a paint asked for happens before anything else touches the window's pixels,
// unless the painter took it over (pf_take_erase); the pixels of a new size are the
// background before anything.
void settle_erase(pf_win& w) {
    if (w.fill_due) {
        w.fill_due = false;
        w.fb.px.assign(size_t(w.fb.w) * size_t(w.fb.h), w.background);
    }
    if (w.erase_due.empty()) return;
    pf_rect r = intersect(w.erase_due, pf_rect{0, 0, w.fb.w, w.fb.h});
    w.erase_due = pf_rect{};
    for (int py = r.top; py < r.bottom; ++py)
        fill_words(&w.fb.px[size_t(py) * size_t(w.fb.w) + size_t(r.left)], size_t(r.width()), w.background);
}

// The pixels a context draws on, with its clip.
pf_image* target_of(dc_data& d) {
    if (d.window) {
        pf_win* w = pf_find(d.window);
        if (!w) return nullptr;
        settle_erase(*w);
        return &w->fb;
    }
    return nullptr;   // drawing into pictures is not needed by the game
}

void plot(pf_image& img, const pf_rect& clip, int x, int y, pf_color c) {
    if (x < clip.left || y < clip.top || x >= clip.right || y >= clip.bottom) return;
    img.px[size_t(y) * size_t(img.w) + size_t(x)] = c;
}

}  // namespace

namespace {

// Destination offsets first .. first + n - 1 from a copy's origin take source s0 + i * sn / dn
// (rounded down): the same nearest-neighbour map for columns and rows, stepped without a
// division per pixel.
void map_axis(int first, int n, int s0, int sn, int dn, int* out) {
    int64_t start = int64_t(first) * sn;
    int q = int(start / dn), r = int(start % dn);
    int q_step = sn / dn, r_step = sn % dn;
    for (int i = 0; i < n; ++i) {
        out[i] = s0 + q;
        q += q_step;
        r += r_step;
        if (r >= dn) {
            r -= dn;
            ++q;
        }
    }
}

// The map is never decreasing, so the offsets that land inside [0, limit) are one run.
void inside_run(const int* map, int n, int limit, int* from, int* to) {
    int a = 0, b = n;
    while (a < b && map[a] < 0) ++a;
    while (b > a && map[b - 1] >= limit) --b;
    *from = a;
    *to = b;
}

void put_row(uint32_t* out, const uint32_t* in, int n, int op) {
    if (op == PF_OP_AND) {
        for (int i = 0; i < n; ++i) out[i] &= in[i];
    } else {
        std::memcpy(out, in, size_t(n) * sizeof(uint32_t));
    }
}

// The tint by quarters of pf_tint_rect: each channel divided by four leaves room in its byte
// for three times itself, so the three channels are mixed at once and the colour's share is
// added as one constant.
struct tint_mix {
    uint32_t keep, add;
    tint_mix(pf_color c, int quarters)
        : keep(uint32_t(4 - quarters)), add(((c >> 2) & 0x3F3F3Fu) * uint32_t(quarters)) {}
    uint32_t operator()(uint32_t p) const { return ((p >> 2) & 0x3F3F3Fu) * keep + add; }
};

// A copy whose pixels take the context's tint on their way (the mix held in locals, so the
// loop over distinct rows runs in vector registers).
#if defined(__GNUC__) && !defined(__clang__)
#define TC_VECTORIZED __attribute__((noinline, optimize("tree-vectorize")))
#else
#define TC_VECTORIZED __attribute__((noinline))
#endif
TC_VECTORIZED void put_row_tinted(uint32_t* __restrict out, const uint32_t* __restrict in, const int* cols, int n,
                    tint_mix mix) {
    const uint32_t keep = mix.keep, add = mix.add;
    if (cols)
        for (int i = 0; i < n; ++i) out[i] = ((in[cols[i]] >> 2) & 0x3F3F3Fu) * keep + add;
    else
        for (int i = 0; i < n; ++i) out[i] = ((in[i] >> 2) & 0x3F3F3Fu) * keep + add;
}

void put_row_mapped(uint32_t* out, const uint32_t* in, const int* cols, int n, int op) {
    if (op == PF_OP_AND) {
        for (int i = 0; i < n; ++i) out[i] &= in[cols[i]];
    } else {
        for (int i = 0; i < n; ++i) out[i] = in[cols[i]];
    }
}

// Whole pictures stretched to a size, kept while that size is drawn: a whole redraw then only
// copies rows. A handful of sizes are kept (tiles, arrows, cars); the least recently drawn
// size goes, with all its pictures, when another one comes.
struct scaled_key {
    const pf_image* source;
    int w, h;
    bool operator<(const scaled_key& o) const {
        if (source != o.source) return std::less<const pf_image*>()(source, o.source);
        if (w != o.w) return w < o.w;
        return h < o.h;
    }
};
struct scaled_entry {
    std::shared_ptr<const pf_image> source;   // held, so its address names no other picture
    pf_image image;
};
constexpr size_t SCALED_SIZES = 4;
std::map<scaled_key, scaled_entry> g_scaled;
std::vector<std::pair<int, int>> g_scaled_sizes;   // most recently drawn first

const pf_image& scaled_picture(const std::shared_ptr<const pf_image>& src, int w, int h) {
    std::pair<int, int> size{w, h};
    auto at = std::find(g_scaled_sizes.begin(), g_scaled_sizes.end(), size);
    if (at == g_scaled_sizes.end()) {
        if (g_scaled_sizes.size() >= SCALED_SIZES) {
            std::pair<int, int> old = g_scaled_sizes.back();
            g_scaled_sizes.pop_back();
            for (auto it = g_scaled.begin(); it != g_scaled.end();)
                it = (it->first.w == old.first && it->first.h == old.second) ? g_scaled.erase(it) : std::next(it);
        }
        g_scaled_sizes.insert(g_scaled_sizes.begin(), size);
    } else if (at != g_scaled_sizes.begin()) {
        std::rotate(g_scaled_sizes.begin(), at, at + 1);
    }
    scaled_key key{src.get(), w, h};
    auto it = g_scaled.find(key);
    if (it != g_scaled.end()) return it->second.image;
    scaled_entry e;
    e.source = src;
    e.image.w = w;
    e.image.h = h;
    e.image.px.resize(size_t(w) * size_t(h));
    std::vector<int> cols(static_cast<size_t>(w)), rows(static_cast<size_t>(h));
    map_axis(0, w, 0, src->w, w, cols.data());
    map_axis(0, h, 0, src->h, h, rows.data());
    for (int y = 0; y < h; ++y)
        put_row_mapped(&e.image.px[size_t(y) * size_t(w)], &src->px[size_t(rows[size_t(y)]) * size_t(src->w)],
                       cols.data(), w, PF_OP_COPY);
    return g_scaled.emplace(key, std::move(e)).first->second.image;
}

std::vector<int> g_cols, g_rows;   // scratch maps of the copy in progress

void forget_framed();   // the grid's cells, kept for their pictures

}  // namespace

void pf_draw_reset() {
    g_made.clear();
    g_pictures.clear();
    g_dcs.clear();
    g_pens.clear();
    g_next_picture = g_next_dc = g_next_pen = 1;
    g_scaled.clear();
    g_scaled_sizes.clear();
    forget_framed();
}

void pf_set_picture_dir(const std::string& dir) {
    if (dir != g_picture_dir) {
        g_decoded.clear();
        g_scaled.clear();
        g_scaled_sizes.clear();
        forget_framed();
    }
    g_picture_dir = dir;
}

const std::string& pf_picture_dir() { return g_picture_dir; }

bool pf_read_png(const std::string& path, pf_image* out) {
#ifdef TC_OWN_PNG
    // Builds without libpng (the browser's) read the same files with a small reader of their own.
    struct {
        int width = 0, height = 0;
    } img;
    std::vector<uint32_t> buf;
    if (!png_file_read(path, &img.width, &img.height, &buf)) return false;
#else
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
#endif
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
#ifndef TC_OWN_PNG
    png_image out;
    std::memset(&out, 0, sizeof out);
    out.version = PNG_IMAGE_VERSION;
    out.width = png_uint_32(img.w);
    out.height = png_uint_32(img.h);
    out.format = PNG_FORMAT_RGB;
#endif
    std::vector<uint8_t> rgb(size_t(img.w) * size_t(img.h) * 3);
    for (size_t i = 0; i < img.px.size(); ++i) {
        rgb[i * 3] = uint8_t(img.px[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(img.px[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(img.px[i]);
    }
    // Written next to the target and renamed, so a reader never sees half a file.
    std::string tmp = path + ".tmp";
#ifdef TC_OWN_PNG
    bool ok = png_file_write(tmp, img.w, img.h, rgb);
#else
    bool ok = png_image_write_to_file(&out, tmp.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&out);
#endif
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

namespace {

// Picture number id as decoded from its file, once; null when it cannot be read.
const std::shared_ptr<const pf_image>* decoded(int id) {
    auto it = g_decoded.find(id);
    if (it == g_decoded.end()) {
        auto img = std::make_shared<pf_image>();
        if (!pf_read_png(g_picture_dir + "/" + std::to_string(id) + ".png", img.get())) return nullptr;
        it = g_decoded.emplace(id, img).first;
    }
    return &it->second;
}

}  // namespace

pf_picture pf_load_picture(int id) {
    const std::shared_ptr<const pf_image>* img = decoded(id);
    if (!img) return 0;
    pf_picture h = g_next_picture++;
    g_pictures[h] = *img;
    return h;
}

void pf_forget_picture(int id) {
    auto it = g_decoded.find(id);
    if (it == g_decoded.end()) return;
    // Its stretched copies go with it; handles still loaded keep their own pixels.
    for (auto s = g_scaled.begin(); s != g_scaled.end();)
        s = s->second.source == it->second ? g_scaled.erase(s) : std::next(s);
    g_decoded.erase(it);
    forget_framed();
}

pf_picture pf_make_picture(int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    auto img = std::make_shared<pf_image>();
    img->w = w;
    img->h = h;
    img->px.assign(size_t(w) * size_t(h), 0);
    pf_picture p = g_next_picture++;
    g_made[p] = img.get();
    g_pictures[p] = std::move(img);
    return p;
}

uint32_t* pf_picture_pixels(pf_picture p) {
    auto it = g_made.find(p);
    return it == g_made.end() ? nullptr : it->second->px.data();
}

void pf_delete_picture(pf_picture p) {
    if (!p) return;
    g_made.erase(p);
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
    if (pf_win* w = d.window ? pf_find(d.window) : nullptr) settle_erase(*w);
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
    // The erase itself waits for the first drawing on the window, so that a painter that
    // covers the area anyway can take it over and paint only what it leaves.
    settle_erase(*win);
    if (erase && !r.empty()) {
        win->erase_due = intersect(r, pf_rect{0, 0, win->fb.w, win->fb.h});
        grow(d.dirty, win->erase_due);
    }
    g_dcs[h] = d;
    return h;
}

bool pf_take_erase(pf_window w, pf_rect* area, pf_color* background) {
    pf_win* win = pf_find(w);
    if (!win || win->erase_due.empty()) return false;
    if (area) *area = win->erase_due;
    if (background) *background = win->background;
    win->erase_due = pf_rect{};
    return true;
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
    auto pi = g_pictures.find(si->second.selected);
    if (!out || pi == g_pictures.end() || !pi->second) return;
    const pf_image* in = pi->second.get();
    pf_rect area = intersect(pf_rect{x, y, x + w, y + h}, di->second.clip);
    area = intersect(area, pf_rect{0, 0, out->w, out->h});
    if (area.empty()) return;
    grow(di->second.dirty, area);
    const size_t stride = size_t(out->w);
    const bool tinted = op == PF_OP_COPY && di->second.tint_quarters > 0;
    const tint_mix mix(di->second.tint, di->second.tint_quarters);
    bool whole = sx == 0 && sy == 0 && sw == in->w && sh == in->h;
    if (whole && (sw != w || sh != h)) {
        // The whole picture at another size: rows of the kept stretched copy.
        const pf_image& t = scaled_picture(pi->second, w, h);
        for (int py = area.top; py < area.bottom; ++py) {
            uint32_t* o = &out->px[size_t(py) * stride + size_t(area.left)];
            const uint32_t* row = &t.px[size_t(py - y) * size_t(w) + size_t(area.left - x)];
            if (tinted) put_row_tinted(o, row, nullptr, area.width(), mix);
            else put_row(o, row, area.width(), op);
        }
        return;
    }
    // Clipped once: the destination columns and rows whose source lies inside the picture
    // (the others stay as they are).
    g_cols.resize(size_t(area.width()));
    g_rows.resize(size_t(area.height()));
    map_axis(area.left - x, area.width(), sx, sw, w, g_cols.data());
    map_axis(area.top - y, area.height(), sy, sh, h, g_rows.data());
    int c0, c1, r0, r1;
    inside_run(g_cols.data(), area.width(), in->w, &c0, &c1);
    inside_run(g_rows.data(), area.height(), in->h, &r0, &r1);
    if (c0 >= c1 || r0 >= r1) return;
    int n = c1 - c0;
    bool unscaled = sw == w;
    for (int i = r0; i < r1; ++i) {
        uint32_t* o = &out->px[size_t(area.top + i) * stride + size_t(area.left + c0)];
        const uint32_t* irow = &in->px[size_t(g_rows[size_t(i)]) * size_t(in->w)];
        if (tinted)
            put_row_tinted(o, irow, g_cols.data() + c0, n, mix);
        else if (unscaled)
            put_row(o, irow + g_cols[size_t(c0)], n, op);
        else
            put_row_mapped(o, irow, g_cols.data() + c0, n, op);
    }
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
        fill_words(&out->px[size_t(py) * size_t(out->w) + size_t(area.left)], size_t(area.width()), c);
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

namespace {

// The stretched pixels of every picture number a grid shows, by number (a small range), and
// each cell's first pixel of its picture: kept between grids, so a redraw allocates nothing.
std::vector<const uint32_t*> g_grid_pictures;
std::vector<uint8_t> g_grid_known;
std::vector<const uint32_t*> g_grid_row;

// Each picture of a grid as whole rows of its cell, the line and the paper at their left
// included, so that a row of pixels is one copy per cell; kept by picture number while the
// cell, its inset and its colours stay. Number 0 holds the cell without a picture.
struct framed_as {
    int cell_w = 0, picture_h = 0, inset = 0;
    uint32_t line = 0, paper = 0;
    bool operator==(const framed_as& o) const {
        return cell_w == o.cell_w && picture_h == o.picture_h && inset == o.inset && line == o.line && paper == o.paper;
    }
};
framed_as g_framed_as;
// By picture number and tint (quarters in the top byte over the colour; 0: none).
std::map<std::pair<int, uint32_t>, std::vector<uint32_t>> g_framed;
std::vector<const uint32_t*> g_framed_row;

void forget_framed() {
    g_framed.clear();
    g_framed_as = framed_as{};
}

uint32_t tint_key(const pf_cell_tint* t) {
    if (!t || t->quarters < 1 || t->quarters > 3) return 0;
    return (uint32_t(t->quarters) << 24) | (t->color & 0xFFFFFFu);
}

// A cell without a picture takes no tint, as a copy that never happens takes none.
const uint32_t* framed(int id, const uint32_t* picture, uint32_t tint, const framed_as& f) {
    if (!picture) tint = 0;
    auto it = g_framed.find({id, tint});
    if (it != g_framed.end()) return it->second.data();
    const int pw = f.cell_w - f.inset;
    std::vector<uint32_t> rows(size_t(f.cell_w) * size_t(f.picture_h), f.paper);
    for (int y = 0; y < f.picture_h; ++y) {
        uint32_t* o = &rows[size_t(y) * size_t(f.cell_w)];
        o[0] = f.line;
        if (!picture) continue;
        if (tint)
            put_row_tinted(o + f.inset, picture + size_t(y) * size_t(pw), nullptr, pw,
                           tint_mix(tint & 0xFFFFFFu, int(tint >> 24)));
        else
            std::memcpy(o + f.inset, picture + size_t(y) * size_t(pw), size_t(pw) * sizeof(uint32_t));
    }
    return g_framed.emplace(std::make_pair(id, tint), std::move(rows)).first->second.data();
}

// Words [x0, x1) of row, cut to [l, r), in colour c.
inline void span(uint32_t* row, int x0, int x1, int l, int r, uint32_t c) {
    x0 = std::max(x0, l);
    x1 = std::min(x1, r);
    if (x0 < x1) fill_words(row + x0, size_t(x1 - x0), c);
}

}  // namespace

void pf_draw_tile_grid(pf_dc dc, const pf_tile_grid& g, const pf_rect& where) {
    auto di = g_dcs.find(dc);
    if (di == g_dcs.end() || g.cell_w <= g.inset || g.cell_h <= g.inset || g.inset < 1 || g.columns <= 0 ||
        g.rows <= 0 || !g.cells)
        return;
    pf_image* out = target_of(di->second);
    if (!out) return;
    const pf_rect a = intersect(intersect(where, di->second.clip), pf_rect{0, 0, out->w, out->h});
    if (a.empty()) return;
    grow(di->second.dirty, a);
    const int cw = g.cell_w, ch = g.cell_h, pw = cw - g.inset, ph = ch - g.inset, n = g.columns;
    const size_t cells = size_t(g.columns) * size_t(g.rows);
    // The pictures, each stretched once (kept while the cell size stays).
    int lo = INT32_MAX, hi = INT32_MIN;
    for (size_t i = 0; i < cells; ++i)
        if (g.cells[i] > 0) {
            lo = std::min(lo, g.cells[i]);
            hi = std::max(hi, g.cells[i]);
        }
    const size_t range = hi >= lo ? size_t(int64_t(hi) - lo + 1) : 0;
    g_grid_pictures.assign(range, nullptr);
    g_grid_known.assign(range, 0);
    g_grid_row.resize(size_t(n));
    g_framed_row.resize(size_t(n));
    const framed_as f{cw, ph, g.inset, g.line, g.paper};
    if (!(f == g_framed_as)) {
        g_framed.clear();
        g_framed_as = f;
    }
    auto picture_of = [&](int id) -> const uint32_t* {
        if (id <= 0) return nullptr;
        size_t k = size_t(int64_t(id) - lo);
        if (!g_grid_known[k]) {
            g_grid_known[k] = 1;
            if (const std::shared_ptr<const pf_image>* src = decoded(id)) {
                const pf_image& s = **src;
                if (s.w > 0 && s.h > 0)
                    g_grid_pictures[k] = (s.w == pw && s.h == ph) ? s.px.data() : scaled_picture(*src, pw, ph).px.data();
            }
        }
        return g_grid_pictures[k];
    };
    const int l = a.left, r = a.right;
    const int right_of_cells = n * cw;
    // Every column of every cell lies inside [l, r): rows are written without a cut.
    const bool whole_width = l <= 0 && r >= right_of_cells;
    int row_of_pictures = -1;
    for (int y = a.top; y < a.bottom; ++y) {
        uint32_t* row = &out->px[size_t(y) * size_t(out->w)];
        const int v = y / ch, ry = y % ch;
        const bool lines_here = y < g.line_bottom;   // the lines between columns
        if (v < g.rows && v > 0 && ry == 0) {
            // A line between rows, across the whole area.
            const int end = std::min(r, g.line_right);
            span(row, l, end, l, r, g.line);
            span(row, end, r, l, r, g.paper);
            if (lines_here)
                for (int u = std::max(1, (end + cw - 1) / cw); u < n && u * cw < r; ++u) row[u * cw] = g.line;
            continue;
        }
        if (v >= g.rows || ry < g.inset) {
            // Paper crossed by the lines between columns.
            span(row, l, r, l, r, g.paper);
            if (lines_here)
                for (int u = std::max(1, (l + cw - 1) / cw); u < n && u * cw < r; ++u) row[u * cw] = g.line;
            continue;
        }
        if (row_of_pictures != v) {
            row_of_pictures = v;
            for (int u = 0; u < n; ++u) {
                const size_t k = size_t(v) * size_t(n) + size_t(u);
                const int id = g.cells[k];
                const uint32_t* p = picture_of(id);
                g_grid_row[size_t(u)] = p;
                g_framed_row[size_t(u)] = framed(p ? id : 0, p, g.tints ? tint_key(&g.tints[k]) : 0, f);
            }
        }
        if (whole_width && lines_here) {
            // One copy per cell of its whole row, line and paper included; the first column has
            // paper where the others have the line.
            const uint32_t* const* strips = g_framed_row.data();
            const size_t offset = size_t(ry - g.inset) * size_t(cw), bytes = size_t(cw) * sizeof(uint32_t);
            uint32_t* o = row;
            for (int u = 0; u < n; ++u, o += cw) std::memcpy(o, strips[u] + offset, bytes);
            row[0] = g.paper;
            span(row, right_of_cells, r, l, r, g.paper);
            continue;
        }
        span(row, l, r, l, r, g.paper);
        for (int u = std::max(0, l / cw); u < n && u * cw < r; ++u) {
            const int x = u * cw;
            if (u && x >= l && lines_here) row[x] = g.line;
            // The picture's pixels of the cell's row (tinted when the cell is).
            const uint32_t* p = g_grid_row[size_t(u)] ? g_framed_row[size_t(u)] : nullptr;
            const int x0 = std::max(x + g.inset, l), x1 = std::min(x + cw, r);
            if (p && x0 < x1)
                std::memcpy(row + x0, p + size_t(ry - g.inset) * size_t(cw) + size_t(x0 - x),
                            size_t(x1 - x0) * sizeof(uint32_t));
        }
    }
}

const pf_image* pf_framebuffer(pf_window w) {
    pf_win* win = pf_find(w);
    if (!win) return nullptr;
    settle_erase(*win);
    return &win->fb;
}

void pf_tint_rect(pf_dc dc, const pf_rect& r, pf_color c, int quarters) {
    auto di = g_dcs.find(dc);
    if (di == g_dcs.end() || quarters < 1 || quarters > 3) return;
    pf_image* out = target_of(di->second);
    if (!out) return;
    pf_rect area = intersect(intersect(r, di->second.clip), pf_rect{0, 0, out->w, out->h});
    if (area.empty()) return;
    const tint_mix mix(c, quarters);
    for (int py = area.top; py < area.bottom; ++py) {
        uint32_t* o = &out->px[size_t(py) * size_t(out->w) + size_t(area.left)];
        for (int i = 0, n = area.width(); i < n; ++i) o[i] = mix(o[i]);
    }
    grow(di->second.dirty, area);
}

void pf_set_copy_tint(pf_dc dc, pf_color c, int quarters) {
    auto di = g_dcs.find(dc);
    if (di == g_dcs.end()) return;
    di->second.tint = c;
    di->second.tint_quarters = quarters >= 1 && quarters <= 3 ? quarters : 0;
}
