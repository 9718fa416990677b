// Text in the game's own 5x7 font (resources/font.h), drawn with the raster: each pixel of a
// character `escala` pixels wide and high, six columns a character, seven rows high. The font
// has ASCII only: a translated text is drawn with its plain letters (pf_ascii_letters).
#pragma once
#include <string>
#include "platform/types.h"

enum { COLUNAS_POR_LETRA = 6, LINHAS_DA_FONTE = 7 };

// Draws texto with its top-left corner at (x, y) in colour cor; returns the width it took.
int desenha_texto(pf_dc dc, int x, int y, const std::string& texto, pf_color cor, int escala);
// The width of texto in pixels (the last character's spacing left out).
int largura_texto(const std::string& texto, int escala);
