// New city generation (the terrain comes with the new-city work).
#include "persistence/new_city.h"

void nova_cidade(int) {}
void opcao_costeira() {}
void escolhe_nivel(int) {}
