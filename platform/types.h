// Plain handle types, rectangles and colours shared by every platform header.
#pragma once
#include <cstdint>

// Every handle is a small number; 0 always means "none".
typedef uint32_t pf_window;   // a top-level window, a dialog or the scroll window
typedef uint32_t pf_menu;     // a menu bar or one of its popups
typedef uint32_t pf_accel;    // an accelerator table
typedef uint32_t pf_dc;       // a drawing context (window or memory)
typedef uint32_t pf_picture;  // a loaded picture
typedef uint32_t pf_pen;      // a solid pen
typedef uint32_t pf_pointer;  // a mouse pointer shape

// 0x00RRGGBB.
typedef uint32_t pf_color;
inline constexpr pf_color pf_rgb(int r, int g, int b) {
    return (pf_color(r & 255) << 16) | (pf_color(g & 255) << 8) | pf_color(b & 255);
}
inline constexpr pf_color PF_WHITE = 0xFFFFFF;
inline constexpr pf_color PF_BLACK = 0x000000;
inline constexpr pf_color PF_LIGHT_GREY = 0xC0C0C0;

// Right and bottom edges are excluded, as everywhere in the game.
struct pf_rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Two 16-bit values in one long parameter: low word first (x, width), high word second (y, height).
inline constexpr intptr_t pf_pack(int lo, int hi) {
    return intptr_t((uint32_t(hi & 0xFFFF) << 16) | uint32_t(lo & 0xFFFF));
}
inline constexpr int pf_lo(intptr_t v) { return int(uint32_t(v) & 0xFFFF); }
inline constexpr int pf_hi(intptr_t v) { return int((uint32_t(v) >> 16) & 0xFFFF); }
