// Elections every fourth year, the end of a game, and the objectives dialog.
#pragma once

// Command 423 "Objectives".
void mostra_objetivos();
