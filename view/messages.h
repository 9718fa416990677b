// The game's user messages: a sound, then a box captioned "TerraCidadela" with the exclamation icon.
#pragma once
#include <string>
#include "platform/types.h"

// "ding.wav" and an OK box (rule, file and start-up messages). An English text is shown in
// the player's language; a std::string is shown as it is (built from a translated sentence).
void aviso(pf_window owner, const char* english, const char* sound = "ding.wav");
void aviso(pf_window owner, const std::string& text, const char* sound = "ding.wav");
// An OK box with no sound ("Error!" when a dialog cannot be created).
void erro_dialogo(pf_window owner);
// A Yes/No question in the player's language; true for Yes.
bool pergunta(pf_window owner, const char* english, const char* sound = "ding.wav");
bool pergunta(pf_window owner, const std::string& text, const char* sound = "ding.wav");
