// The main window: PROCJAN, its creation, size, paint and destruction, and the entry point.
#pragma once
#include <cstdint>
#include "platform/types.h"

intptr_t PROCJAN(pf_window w, unsigned msg, uintptr_t word, intptr_t lng);

// Sets up the classes, creates the main window and runs the message loop until the quit
// message; returns its code.
int programa_principal(uintptr_t instance);

// The clean-up of "Exit" and of the window's destruction; runs once.
void encerra();
