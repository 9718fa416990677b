// The top-ten list: the start-up check, the command "The Top Ten" with the list and its "Clear", and the
// name entry after a lost election.
#include "platform/translate.h"
#include "view/dialog_place.h"
#include "records/top_ten.h"
#include <string>
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "records/records_file.h"
#include "resources/ids.h"
#include "view/messages.h"

namespace {

const char kSemArquivo[] = N_("It was not possible to find the records file!");
const char kNaoGravou[] = N_("It was not possible to save the records file! The list was kept as it was.");

// The list the dialogs show and change: read from the file of the current size before they open.
lista_recordes g_lista;


const char* titulo(int tamx) {
    switch (tamx) {
    case 40: return N_("The Top Ten at 40x40");
    case 20: return N_("The Top Ten at 20x20");
    case 16: return N_("The Top Ten at 16x16");
    case 10: return N_("The Top Ten at 10x10");
    case 5: return N_("The Top Ten at 5x5");
    default: return nullptr;
    }
}

// The list of the current size into g_lista; false (and a message) when it cannot be read.
bool le_lista_atual(pf_window owner) {
    if (le_recordes(arquivo_recordes(TAMX), &g_lista)) return true;
    aviso(owner, kSemArquivo);
    return false;
}

void mostra_lista(pf_window owner) {
    if (pf_dialog_box(DLG_TOP_TEN, owner, PROCDLGRECORDES) == -1) erro_dialogo(owner);
}

}  // namespace

void verifica_recordes_inicio() {
    lista_recordes l;
    if (!le_recordes(arquivo_recordes(TAMX), &l)) {
        aviso(hmae, "It was not possible to find the file TERRAV.REC!");
        return;
    }
    ultimo = anos_de(l.e[9]);
}

void atualiza_ultimo() {
    lista_recordes l;
    ultimo = le_recordes(arquivo_recordes(TAMX), &l) ? anos_de(l.e[9]) : 0;
}

void mostra_recordes() {
    if (!le_lista_atual(hmae)) return;
    mostra_lista(hmae);
}

void recorde_fim_de_jogo() {
    if (ultimo >= ano) return;
    pf_window owner = pf_active_window() ? pf_active_window() : hmae;
    // Without the list of this size there is nowhere to keep the record: say so, create nothing.
    if (!le_lista_atual(owner)) return;
    // A name entry that could not open says "Error!" and the list does not follow it.
    if (pf_dialog_box(DLG_NAME, owner, PROCDLGENTRA_NOME) == -1) {
        erro_dialogo(owner);
        return;
    }
    if (!le_lista_atual(owner)) return;
    mostra_lista(owner);
}

bool PROCDLGRECORDES(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    switch (msg) {
    case PF_INITDIALOG:
        centraliza(dlg);
        if (const char* t = titulo(TAMX)) pf_set_window_text(dlg, pf_tr(t));
        for (int i = 0; i < 10; ++i) {
            pf_set_item_text(dlg, ID_TOP_FIRST_NAME + i, g_lista.e[i].nome);
            pf_set_item_text(dlg, ID_TOP_FIRST_YEARS + i, g_lista.e[i].anos);
        }
        return true;
    case PF_COMMAND:
        switch (word) {
        case ID_OK:
        case ID_CANCEL:
            pf_end_dialog(dlg, int(word));
            return true;
        case ID_TOP_CLEAR:
            if (grava_recordes(arquivo_recordes(TAMX), lista_limpa())) ultimo = 0;
            else aviso(dlg, kNaoGravou);
            pf_end_dialog(dlg, ID_TOP_CLEAR);
            return true;
        }
        return false;
    }
    return false;
}

bool PROCDLGENTRA_NOME(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    switch (msg) {
    case PF_INITDIALOG:
        centraliza(dlg);
        pf_set_focus_item(dlg, ID_NAME_TEXT);
        return true;
    case PF_COMMAND:
        switch (word) {
        case ID_OK:
        case ID_CANCEL: {   // Cancel enters the record too
            lista_recordes nova = insere_recorde(g_lista, pf_item_text(dlg, ID_NAME_TEXT), ano);
            if (grava_recordes(arquivo_recordes(TAMX), nova)) {
                g_lista = nova;
                ultimo = anos_de(nova.e[9]);
            } else {
                aviso(dlg, kNaoGravou);
            }
            pf_end_dialog(dlg, int(word));
            return true;
        }
        case ID_NAME_TROPHY:     // the picture is only decoration
            return true;
        }
        return false;
    }
    return false;
}
