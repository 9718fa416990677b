// Our own 5x7 bitmap font for labels, the title and the contact sheet.
#pragma once

#include <string>

#include "canvas.h"

namespace art {

// Glyph rows for character ch: 7 rows, bit 4 is the leftmost column. Unknown characters give a box.
const unsigned char *glyph(char ch);

// Draws text with each font pixel as a scale x scale square; advance is 6 * scale per character.
void draw_text(Canvas &c, int x, int y, const std::string &text, Rgb colour, int scale = 1);
int text_width(const std::string &text, int scale = 1);

}  // namespace art
