// The desktop program: the game with the Qt backend (and batch mode on the headless one).
#include "platform/qt/qt_backend.h"
#include "shell/launcher.h"

int main(int argc, char** argv) { return terracidadela_main(argc, argv, qt_install); }
