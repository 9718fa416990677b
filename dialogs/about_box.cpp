// The About box and the notice: a building and a house turning in a panel, every 100 ms.
#include "view/dialog_place.h"
#include "dialogs/about_box.h"
#include "dialogs/readme_window.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/messages.h"

namespace {

// The dialog's own timer that turns the pictures, and its period in milliseconds.
enum { TIMER_QUADROS = 1, PERIODO_QUADROS = 100 };

enum { QUADROS = PIC_FRAME_LAST - PIC_FRAME_FIRST + 1 };
// The frames, each decoded the first time it is shown and kept until the box closes.
pf_picture g_quadros[QUADROS];
bool g_leiame = false;   // the notice closed on its read-me button


void proximo_quadro(pf_window dlg, int x, int y) {
    fim = int16_t(fim + 1);
    if (fim == PIC_FRAME_LAST + 1) fim = PIC_FRAME_FIRST;
    pf_picture& p = g_quadros[fim - PIC_FRAME_FIRST];
    if (!p) p = pf_load_picture(fim);
    pf_dc dc = pf_get_dc(dlg);
    pf_dc mem = pf_create_memory_dc(dc);
    pf_select_picture(mem, p);
    pf_copy(dc, x, y, 250, 200, mem, 0, 0, PF_OP_COPY);
    pf_delete_dc(mem);
    pf_release_dc(dlg, dc);
}

// Closing stops the animation and lets go of the frames; OK and Cancel also cut any sound
// that plays.
void fecha(pf_window dlg, bool para_som) {
    pf_kill_timer(dlg, TIMER_QUADROS);
    if (para_som) pf_stop_sound();
    for (int i = 0; i < QUADROS; ++i) {
        pf_delete_picture(g_quadros[i]);
        g_quadros[i] = 0;
        pf_forget_picture(PIC_FRAME_FIRST + i);
    }
    pf_end_dialog(dlg, ID_OK);
}

// Both dialogs share everything but their template, the panel's place and the read-me button.
bool procedimento(pf_window dlg, unsigned msg, uintptr_t word, int x, int y) {
    switch (msg) {
    case PF_INITDIALOG:
        centraliza(dlg);
        fim = PIC_FRAME_FIRST;
        pf_set_timer(dlg, TIMER_QUADROS, PERIODO_QUADROS);
        return true;
    case PF_TIMER:
        proximo_quadro(dlg, x, y);
        return true;
    case PF_COMMAND:
        switch (word) {
        case ID_OK:
        case ID_CANCEL:
            fecha(dlg, true);
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace

bool PROCDLGSOBRE(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    return procedimento(dlg, msg, word, 8, 34);
}

bool PROCDLGIMPINFO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    if (msg == PF_COMMAND && word == ID_README) {
        // The notice closes first; the read-me opens once it is gone.
        fecha(dlg, false);
        g_leiame = true;
        return true;
    }
    return procedimento(dlg, msg, word, 14, 14);
}

void mostra_sobre() {
    if (pf_dialog_box(DLG_ABOUT, hmae, PROCDLGSOBRE) == -1) erro_dialogo(hmae);
}

void mostra_aviso_importante() {
    g_leiame = false;
    if (pf_dialog_box(DLG_NOTICE, hmae, PROCDLGIMPINFO) == -1) erro_dialogo(hmae);
    if (g_leiame) {
        g_leiame = false;
        abre_leiame();
    }
}
