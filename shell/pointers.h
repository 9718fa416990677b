// The pointer shape over the map follows the selected tool.
#pragma once

// Every mouse move over the main window.
void cursor_movimento();
