// A top window's client area put straight on its own X window. Under X, unscaled, the client
// is a native child window that Qt never paints: what the game drew (each turn's boxes, and
// whatever the X server asks to be shown again) is sent from the framebuffer itself with
// xcb_put_image through Qt's own connection and flushed once. Nothing is compared or copied
// into Qt's pixels, so the part of Qt's buffer behind the client is never written at all.
#include "platform/qt/qt_x11.h"

#if TC_QT_X11

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tc_qt {

namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Whether pixels of depth on this server are 32-bit little-endian words, as the framebuffer's.
bool words_as_ours(const xcb_setup_t* setup, uint8_t depth) {
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) return f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    return false;
}

// Whether visual shows 0x00RRGGBB words as the framebuffer means them.
bool visual_as_ours(const xcb_setup_t* setup, xcb_visualid_t visual, uint8_t* depth) {
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual) {
                    *depth = d.data->depth;
                    return (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR || v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR) &&
                           v.data->red_mask == 0xFF0000u && v.data->green_mask == 0xFF00u && v.data->blue_mask == 0xFFu;
                }
    return false;
}

}  // namespace

bool x_direct_possible() {
    // TC_QT_NO_DIRECT=1 keeps Qt's own path under X as well (to compare the two).
    const char* no = std::getenv("TC_QT_NO_DIRECT");
    if (no && *no && std::strcmp(no, "0") != 0) return false;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || qGuiApp->devicePixelRatio() != 1.0) return false;
    xcb_connection_t* c = connection();
    if (!c || xcb_connection_has_error(c)) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    uint8_t depth = 0;
    return screen && visual_as_ours(xcb_get_setup(c), screen->root_visual, &depth) && depth == screen->root_depth &&
           words_as_ours(xcb_get_setup(c), depth);
}

x_target::~x_target() {
    if (gc_ && connection_ == connection()) {
        xcb_free_gc(static_cast<xcb_connection_t*>(connection_), gc_);
        xcb_flush(static_cast<xcb_connection_t*>(connection_));
    }
}

// The first put: the window's visual and depth are asked once (two answers), the context made.
bool x_target::ready(QWidget* client) {
    if (state_ == state::refused) return false;
    const xcb_window_t win = xcb_window_t(client->internalWinId());
    if (!win) return false;
    // Qt keeps one connection for the application's life.
    if (state_ == state::ready && win == window_)
        return !xcb_connection_has_error(static_cast<xcb_connection_t*>(connection_));
    auto* c = connection();
    if (!c || xcb_connection_has_error(c)) return false;
    if (gc_ && c == connection_) xcb_free_gc(c, gc_);
    gc_ = 0;
    state_ = state::refused;
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, win), nullptr);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, win), nullptr);
    uint8_t depth = 0;
    const bool ours = a && g && visual_as_ours(xcb_get_setup(c), a->visual, &depth) && depth == g->depth &&
                      words_as_ours(xcb_get_setup(c), depth);
    std::free(a);
    std::free(g);
    if (!ours) return false;
    connection_ = c;
    window_ = win;
    depth_ = depth;
    gc_ = xcb_generate_id(c);
    // No GraphicsExpose or NoExpose events come back for the puts.
    const uint32_t values[] = {0};
    xcb_create_gc(c, gc_, win, XCB_GC_GRAPHICS_EXPOSURES, values);
    // What one request may carry, less the put's own 24 bytes.
    max_bytes_ = size_t(xcb_get_maximum_request_length(c)) * 4 - 24;
    state_ = state::ready;
    return true;
}

void x_target::put(const pf_image& fb, const QRect& r) {
    auto* c = static_cast<xcb_connection_t*>(connection_);
    const size_t row_bytes = size_t(r.width()) * sizeof(uint32_t);
    // A box narrower than the framebuffer is gathered into scratch_ a request at a time: such
    // requests are kept to 64 kB, so that a big box (the map under a dialog that closed) does
    // not leave a buffer of its size behind for the rest of the game.
    const size_t most = r.width() != fb.w ? std::min<size_t>(max_bytes_, 64 * 1024) : max_bytes_;
    const int rows_a_request = int(std::max<size_t>(1, most / row_bytes));
    for (int top = r.top(); top <= r.bottom(); top += rows_a_request) {
        const int rows = std::min(rows_a_request, r.bottom() + 1 - top);
        const uint32_t* first = &fb.px[size_t(top) * size_t(fb.w) + size_t(r.left())];
        const uint8_t* data = reinterpret_cast<const uint8_t*>(first);
        if (r.width() != fb.w) {
            // The request's rows follow each other: a box narrower than the framebuffer is
            // gathered first (its pixels were just drawn, so they are in the cache).
            scratch_.resize(size_t(rows) * size_t(r.width()));
            for (int y = 0; y < rows; ++y)
                std::memcpy(&scratch_[size_t(y) * size_t(r.width())], first + size_t(y) * size_t(fb.w), row_bytes);
            data = reinterpret_cast<const uint8_t*>(scratch_.data());
        }
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, uint16_t(r.width()), uint16_t(rows), int16_t(r.left()),
                      int16_t(top), 0, depth_, uint32_t(size_t(rows) * row_bytes), data);
    }
}

void x_target::fill(const QRect& r, uint32_t colour) {
    auto* c = static_cast<xcb_connection_t*>(connection_);
    const uint32_t values[] = {colour & 0xFFFFFFu};
    xcb_change_gc(c, gc_, XCB_GC_FOREGROUND, values);
    const xcb_rectangle_t rect{int16_t(r.left()), int16_t(r.top()), uint16_t(r.width()), uint16_t(r.height())};
    xcb_poly_fill_rectangle(c, window_, gc_, 1, &rect);
}

// Sends rects of w's framebuffer (client coordinates); where the client is larger than the
// framebuffer the window's background shows. Flushed once.
bool x_target::show(QWidget* client, const pf_image* fb, uint32_t background, const QRect* rects, size_t count) {
    if (!ready(client)) return false;
    QRect have;
    if (fb && fb->w > 0 && fb->h > 0 && fb->px.size() >= size_t(fb->w) * size_t(fb->h)) have = QRect(0, 0, fb->w, fb->h);
    const QRect all = client->rect();
    for (size_t i = 0; i < count; ++i) {
        const QRect r = rects[i] & all;
        if (r.isEmpty()) continue;
        const QRect inside = r & have;
        if (!inside.isEmpty()) put(*fb, inside);
        if (inside != r)
            for (const QRect& beyond : QRegion(r) - QRegion(inside)) fill(beyond, background);
    }
    xcb_flush(static_cast<xcb_connection_t*>(connection_));
    return true;
}

}  // namespace tc_qt

#endif
