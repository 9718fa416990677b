// The rules of the tools: each tests the clicked block (x, y) of the city and either changes
// the city (true) or shows its refusal and changes nothing (false).
#pragma once

// The rule of `tool` (a tool's menu command) on block (x, y) of the city.
bool aplica_regra(int tool, int x, int y);

// Roads, paving and power lines.
bool constroi_estrada(int tool, int x, int y);   // non-paved, paving stones, asphalt
bool retira_paralelepipedos(int x, int y);
bool poe_paralelepipedos(int x, int y);
bool constroi_luz(int x, int y);

// Public buildings: pump, school, park, police, hospital, nursery, city hall, port, bus depot.
bool constroi_edificio(int tool, int x, int y);

// Lots and demolition.
bool delimita_residencial(int x, int y);
bool delimita_comercial(int x, int y);
bool demole(int x, int y);

// Blocks that the last demolition cleared besides the clicked one, when it took the pieces
// of a shopping center that was no longer whole (so each is repainted alone); 0 to 2.
struct bloco_limpo {
    int x, y;
};
extern int limpos_extra;
extern bloco_limpo limpo_extra[2];
