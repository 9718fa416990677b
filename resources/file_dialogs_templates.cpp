// Dialog templates of this part of the game (registered with the others at start-up).
#include "platform/dialog.h"
#include "resources/ids.h"

void resources_register_file_dialogs() {}
