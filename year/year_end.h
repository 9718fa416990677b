// "Pass an year": the year-end requirements, then the budget dialog where the year happens.
#pragma once

// "Pass an year" (CMD_PASS_YEAR). Reruns the road walk, checks the public buildings' roads and the city's
// commerce, water and services; on a failure it marks the building or selects the tool that
// fixes the shortage and stops. When every check passes it opens the budget dialog.
void passa_ano();
