// Pointer shapes (the tools' shapes come with the map).
#include "shell/pointers.h"

void cursor_movimento() {}
