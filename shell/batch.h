// Batch mode: the real game on the headless backend, driven by a script of player actions.
#pragma once
#include <istream>
#include <ostream>

// Runs the game reading actions from `script`; events go to `out`, errors to `err`.
// Returns the exit status: 0 at the end of the script, 2 after an error.
int roda_script(std::istream& script, std::ostream& out, std::ostream& err);
// The script's commands, one a line with its arguments and what it does (--batch-help).
void escreve_ajuda_script(std::ostream& out);
