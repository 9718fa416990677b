// The game's user messages.
#include "view/messages.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/translate.h"

// Messages play their sound, if one is given, before the box opens, and the overloads taking
// English text translate it and hand over to the std::string ones.
static const char kCaption[] = "TerraCidadela";

// The std::string conversion selects the overload below; a const char* here would call this
// function again.
void aviso(pf_window owner, const char* english, const char* sound) { aviso(owner, std::string(pf_tr(english)), sound); }

void aviso(pf_window owner, const std::string& text, const char* sound) {
    if (sound) pf_play_sound(sound);
    pf_message_box(owner, text, kCaption, PF_MB_OK | PF_MB_EXCLAMATION);
}

void erro_dialogo(pf_window owner) { pf_message_box(owner, pf_tr(N_("Error!")), kCaption, PF_MB_OK | PF_MB_EXCLAMATION); }

bool pergunta(pf_window owner, const char* english, const char* sound) {
    return pergunta(owner, std::string(pf_tr(english)), sound);
}

bool pergunta(pf_window owner, const std::string& text, const char* sound) {
    if (sound) pf_play_sound(sound);
    // Any result but PF_ID_YES counts as No.
    return pf_message_box(owner, text, kCaption, PF_MB_YESNO | PF_MB_EXCLAMATION) == PF_ID_YES;
}
