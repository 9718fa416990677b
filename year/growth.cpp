// Urban growth (it comes with the year cycle).
#include "year/growth.h"

void reavalia_construcoes() {}
void cresce_lotes() {}
