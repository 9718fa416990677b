// The game's own 5x7 font: the one its pictures are lettered in, also drawn by the game itself.
#pragma once

// The seven rows of character ch, bit 4 the leftmost of its five columns; a box for a
// character the font does not have. A character takes six columns with its spacing.
const unsigned char* glifo_da_fonte(char ch);
