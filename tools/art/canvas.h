// A small RGBA pixel canvas with the drawing primitives the picture generators share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb &o) const { return !(*this == o); }
};

// The sixteen colours of the classic 16-colour display.
namespace pal16 {
constexpr Rgb black{0, 0, 0};
constexpr Rgb maroon{128, 0, 0};
constexpr Rgb dkgreen{0, 128, 0};
constexpr Rgb olive{128, 128, 0};
constexpr Rgb navy{0, 0, 128};
constexpr Rgb purple{128, 0, 128};
constexpr Rgb teal{0, 128, 128};
constexpr Rgb silver{192, 192, 192};
constexpr Rgb grey{128, 128, 128};
constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb yellow{255, 255, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb magenta{255, 0, 255};
constexpr Rgb cyan{0, 255, 255};
constexpr Rgb white{255, 255, 255};
extern const Rgb all[16];
}  // namespace pal16

struct Pt {
    double x, y;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h, Rgb fill = pal16::white, uint8_t alpha = 255);

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    Rgb get(int x, int y) const;
    uint8_t alpha(int x, int y) const;
    void set(int x, int y, Rgb c, uint8_t a = 255);
    // Mixes c over the pixel with coverage a (0..255), keeping the pixel opaque.
    void blend(int x, int y, Rgb c, int a);

    void fill(Rgb c, uint8_t a = 255);
    void rect(int x, int y, int w, int h, Rgb c);            // filled
    void frame(int x, int y, int w, int h, Rgb c);           // outline only
    void hline(int x0, int x1, int y, Rgb c);
    void vline(int x, int y0, int y1, Rgb c);
    void line(int x0, int y0, int x1, int y1, Rgb c);        // Bresenham, both ends
    void disc(int cx, int cy, int r, Rgb c);                 // filled circle
    void ellipse(int cx, int cy, int rx, int ry, Rgb c);     // filled ellipse
    // Hard-edged polygon fill (pixel centres inside), for the pixel-art pictures.
    void poly(const std::vector<Pt> &pts, Rgb c);
    // Anti-aliased polygon fill (4x4 samples per pixel), for the large pictures.
    void poly_aa(const std::vector<Pt> &pts, Rgb c);
    void disc_aa(double cx, double cy, double r, Rgb c);
    // Copies src with its top-left corner at (x, y); pixels of src with alpha 0 are skipped.
    void blit(const Canvas &src, int x, int y);
    // Copies src enlarged by an integer factor, nearest neighbour.
    void blit_scaled(const Canvas &src, int x, int y, int factor);

    bool has_alpha() const { return has_alpha_; }
    void set_has_alpha(bool v) { has_alpha_ = v; }
    const std::vector<uint8_t> &rgba() const { return px_; }
    std::vector<uint8_t> &rgba() { return px_; }

private:
    int w_ = 0, h_ = 0;
    bool has_alpha_ = false;
    std::vector<uint8_t> px_;
};

// Fixed-seed linear congruential generator: the same numbers on every machine.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : s_(seed) {}
    uint32_t next() {
        s_ = s_ * 1103515245u + 12345u;
        return (s_ >> 16) & 0x7fff;
    }
    int below(int n) { return int(next() % uint32_t(n)); }
    // Uniform in [-1, 1).
    double symmetric() { return (double(next()) / 16384.0) - 1.0; }

private:
    uint32_t s_;
};

Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b

}  // namespace art
