// The 5x7 font: glyph data and text drawing.
#include "font.h"

namespace art {

namespace {
const unsigned char kGlyphs[95][7] = {
#include "../../resources/font_glyphs.inc"
};
const unsigned char kBox[7] = {0x1f, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1f};
}  // namespace

const unsigned char *glyph(char ch) {
    // Where char is signed, bytes above 127 are negative; the cast turns them into 128..255, which
    // get the box.
    unsigned char u = static_cast<unsigned char>(ch);
    if (u < 32 || u > 126) return kBox;
    return kGlyphs[u - 32];
}

void draw_text(Canvas &c, int x, int y, const std::string &text, Rgb colour, int scale) {
    for (char ch : text) {
        const unsigned char *g = glyph(ch);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g[row] & (0x10 >> col)) c.rect(x + col * scale, y + row * scale, scale, scale, colour);
        // Five columns plus one blank.
        x += 6 * scale;
    }
}

int text_width(const std::string &text, int scale) {
    // The gap after the last character is not counted: two characters at scale 2 give 24 - 2 = 22.
    return text.empty() ? 0 : int(text.size()) * 6 * scale - scale;
}

}  // namespace art
