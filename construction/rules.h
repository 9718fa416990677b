// The rules of the tools: each tests the clicked block (x, y) of the city and either changes
// the city (true) or shows its refusal and changes nothing (false).
#pragma once

// The rule of `tool` (a tool's menu command) on block (x, y), 0 <= x, y < TAMX.
bool aplica_regra(int tool, int x, int y);

// Roads, paving and power lines.
bool constroi_estrada(int tool, int x, int y);   // 401, 402, 403
bool retira_paralelepipedos(int x, int y);       // 409
bool poe_paralelepipedos(int x, int y);          // 410
bool constroi_luz(int x, int y);                 // 408

// Public buildings: 407, 422, 424, 425, 426, 431, 432, 434, 435.
bool constroi_edificio(int tool, int x, int y);

// Lots and demolition.
bool delimita_residencial(int x, int y);         // 406
bool delimita_comercial(int x, int y);           // 421
bool demole(int x, int y);                       // 411

// Blocks that the last demolition cleared besides the clicked one, when it took the pieces
// of a shopping center that was no longer whole (so each is repainted alone); 0 to 2.
struct bloco_limpo {
    int x, y;
};
extern int limpos_extra;
extern bloco_limpo limpo_extra[2];
