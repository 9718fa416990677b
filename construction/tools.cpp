// The construction tools (their rules come with the construction work).
#include "construction/tools.h"

bool e_ferramenta(int command) {
    switch (command) {
    case 401: case 402: case 403: case 406: case 407: case 408: case 409: case 410: case 411:
    case 421: case 422: case 424: case 425: case 426: case 431: case 432: case 434: case 435:
        return true;
    default:
        return false;
    }
}

void seleciona_ferramenta(int) {}
void abre_barra() {}
void fecha_barra() {}
void clique_construcao(int, int) {}
