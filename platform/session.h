// The desktop session ending: the game is told once, while it can still write its files.
#pragma once

// `fn` is called when the desktop asks the program to end (the session closing, a quit
// from outside), before the message loop stops; 0 removes it. It may only write files:
// no window, box or sound can be shown any more.
void pf_on_session_end(void (*fn)());
