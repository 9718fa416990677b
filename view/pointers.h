// The pointer shape over the map follows the selected tool.
#pragma once

// Every mouse move over the main window.
void cursor_movimento();
// The pointer resource of a tool (its command); 0 for no tool (the arrow), -1 for no tool of ours.
int recurso_do_ponteiro(int ferramenta);
