// The game without a desktop: batch mode only (the desktop program also runs --batch).
#include "shell/launcher.h"

int main(int argc, char** argv) { return terracidadela_main(argc, argv, nullptr); }
