// "Pass an year": the year-end requirements, then the budget dialog where the year happens.
#pragma once

// Command 405.
void passa_ano();
