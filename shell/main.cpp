// The desktop program: the game with the Qt backend (and batch mode on the headless one).
#include "platform/qt/qt_backend.h"
#include "shell/launcher.h"

int main(int argc, char** argv) {
    int code = terracidadela_main(argc, argv, qt_install);
    // Windows, sounds and the application go before the process ends, whatever was playing.
    qt_shutdown();
    return code;
}
