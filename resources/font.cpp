// The game's own 5x7 font, ' ' to '~'.
#include "resources/font.h"

namespace {
const unsigned char kGlifos[95][7] = {
#include "resources/font_glyphs.inc"
};
const unsigned char kCaixa[7] = {0x1f, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1f};
}  // namespace

const unsigned char* glifo_da_fonte(char ch) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (u < 32 || u > 126) return kCaixa;
    // The range test above keeps the index inside the 95 rows: ' ' (32) takes row 0, '~' (126) row
    // 94.
    return kGlifos[u - 32];
}
