// The main window: PROCJAN, its creation, size, paint and destruction, and the entry point.
#pragma once
#include <string>
#include <cstdint>
#include "platform/types.h"

intptr_t PROCJAN(pf_window w, unsigned msg, uintptr_t word, intptr_t lng);
// Whether the main window's dispatch does something with menu command `id` (every item of the
// menu bar must: one it does not know would do nothing).
bool comando_da_janela(int id);

// Sets up the classes, creates the main window and runs the message loop until the quit
// message; returns its code.
int programa_principal(uintptr_t instance);

// The two halves of programa_principal: steps 1 to 4 (0 when the window could not be made),
// then the loop until the quit message.
pf_window cria_janela_principal(uintptr_t instance);
int laco_mensagens();

// The clean-up of "Exit" and of the window's destruction; runs once.
void encerra();

// "&Sound": the switch turned on or off, its menu item checked to match.
void liga_som(bool ligado);
// A message for the player, shown once the about box at the next start-up is closed.
void mostra_no_inicio(const std::string& texto);
