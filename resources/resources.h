// Hands the game's menus, accelerators, dialog templates and pointer hot spots to the platform.
#pragma once

void resources_register();
