// Elections and objectives (they come with the year cycle).
#include "year/elections.h"

void mostra_objetivos() {}
