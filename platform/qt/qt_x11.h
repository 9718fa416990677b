// A top window's client area put straight on its own X window (qt_x11.cpp): used only under
// X at a device pixel ratio of 1, with a server whose pixels are the framebuffer's words.
#pragma once

#include <QRect>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw.h"

class QWidget;

#ifndef TC_QT_X11
#define TC_QT_X11 0
#endif

namespace tc_qt {

#if TC_QT_X11
// Whether a new top window's client may be a native window the backend puts its pixels on.
bool x_direct_possible();

// The X window of one client and what putting pixels on it needs.
class x_target {
public:
    x_target() = default;
    x_target(const x_target&) = delete;
    x_target& operator=(const x_target&) = delete;
    ~x_target();
    // Puts rects of the framebuffer (client coordinates) on the client's window and flushes;
    // false, with nothing sent, when the window is not one we can put the framebuffer's words on.
    bool show(QWidget* client, const pf_image* fb, uint32_t background, const QRect* rects, size_t count);

private:
    enum class state { unknown, ready, refused };
    bool ready(QWidget* client);
    void put(const pf_image& fb, const QRect& r);
    void fill(const QRect& r, uint32_t colour);

    state state_ = state::unknown;
    void* connection_ = nullptr;
    uint32_t window_ = 0, gc_ = 0;
    uint8_t depth_ = 0;
    size_t max_bytes_ = 0;
    std::vector<uint32_t> scratch_;
};
#else
inline bool x_direct_possible() { return false; }
class x_target {
public:
    bool show(QWidget*, const pf_image*, uint32_t, const QRect*, size_t) { return false; }
};
#endif

}  // namespace tc_qt
