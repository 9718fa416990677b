// The game's user messages: a sound, then a box captioned "TerraCidadela" with the exclamation icon.
#pragma once
#include <string>
#include "platform/types.h"

// "ding.wav" and an OK box (rule, file and start-up messages).
void aviso(pf_window owner, const std::string& text, const char* sound = "ding.wav");
// An OK box with no sound ("Error!" when a dialog cannot be created).
void erro_dialogo(pf_window owner);
// A Yes/No question; true for Yes.
bool pergunta(pf_window owner, const std::string& text, const char* sound = "ding.wav");
