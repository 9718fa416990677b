// The sample city. Until city files can be read, "abert.cid" is left as it is, so that
// the first start that can show it still finds it.
#include "persistence/sample_city.h"

void carrega_exemplo() {}
