// "Pass an year": the year-end requirements, then the budget dialog where the year happens.
#pragma once
#include <string>
#include <vector>

// "Pass an year" (CMD_PASS_YEAR). Reruns the road walk, checks the public buildings' roads and the city's
// commerce, water and services; on a failure it marks the building or selects the tool that
// fixes the shortage and stops. When every check passes it opens the budget dialog.
void passa_ano();

// What the year's end checks would ask for now, in their order, as a preview: no box, no
// sound, no mark, no tool chosen, nothing in the city changed (the road walk as it stands).
// Empty when the year could pass without a question.
std::vector<std::string> o_que_o_ano_pede();
