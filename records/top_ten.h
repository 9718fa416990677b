// The top-ten list of each grid size: the start-up check and the "The Top Ten" command.
#pragma once

// Run by the main window's creation before the about box: reads ultimo from the 40x40 list.
void verifica_recordes_inicio();
// Command 417.
void mostra_recordes();
