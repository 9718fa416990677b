// The city file dialog (it comes with city files).
#include "persistence/file_dialog.h"

void salva_cidade() {}
void carrega_cidade() {}
