// The year's end (the checks and the budget come with the year cycle).
#include "year/year_end.h"

void passa_ano() {}
