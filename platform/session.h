// The desktop session ending: the game is told once, while it can still write its files.
#pragma once

// `fn` is called when the desktop asks the program to end (the session closing, a quit
// from outside), before the message loop stops; 0 removes it. It may only write files:
// no window, box or sound can be shown any more.
void pf_on_session_end(void (*fn)());

// From this call on, SIGTERM, SIGHUP and SIGINT end the program only after the game is told, as
// above: the signal itself just wakes the message loop, which calls `fn` and then ends the
// program as that signal would have (its usual exit status). A second one while `fn` runs ends
// the program at once. The desktop program calls it once, before its window opens.
void pf_end_with_signals();
