// Ageing and popularity (they come with the year cycle).
#include "year/ageing.h"

void envelhece() {}
void calcula_popularidade() {}
