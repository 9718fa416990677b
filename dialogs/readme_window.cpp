// The read-me window: the game shows readme.1st itself where the desktop has no viewer.
#include "dialogs/readme_window.h"
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/process.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/dialog_place.h"
#include "view/messages.h"

namespace {

// TRANSLATORS: the file name of the read-me in this language, beside readme.1st in the game
// folder: readme.LANG.1st (readme.pt_BR.1st, readme.es.1st).
const char kLeiame[] = N_("readme.1st");
const char kNaoAchou[] = N_("The file readme.1st was not found in the game folder.");
// A read-me is a few pages; a file far beyond that is shown only in part.
constexpr size_t kMaiorTexto = 1 << 20;

std::string g_texto;   // the text the window shows while it is open

// The read-me in the player's language where the game folder has it ("readme.pt_BR.1st"
// beside "readme.1st"), else readme.1st.
const char* leiame() {
    const char* traduzido = pf_tr(kLeiame);
    if (traduzido != kLeiame && std::strcmp(traduzido, kLeiame) != 0 && ::access(traduzido, F_OK) == 0)
        return traduzido;
    return kLeiame;
}

// The file's text with plain line ends, and every byte that is not part of a UTF-8
// character shown as '?'; false when the file cannot be read.
bool le_texto(std::string* out) {
    FILE* f = std::fopen(leiame(), "rb");
    if (!f) return false;
    std::string bruto;
    char buf[8192];
    size_t n;
    while (bruto.size() < kMaiorTexto && (n = std::fread(buf, 1, sizeof buf, f)) > 0) bruto.append(buf, n);
    bool erro = std::ferror(f) != 0;
    std::fclose(f);
    if (erro) return false;
    if (bruto.size() > kMaiorTexto) bruto.resize(kMaiorTexto);
    std::string texto;
    texto.reserve(bruto.size());
    for (size_t i = 0; i < bruto.size();) {
        unsigned char c = static_cast<unsigned char>(bruto[i]);
        if (c == '\r' && i + 1 < bruto.size() && bruto[i + 1] == '\n') {
            ++i;
            continue;
        }
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = len > 0 && i + len <= bruto.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(bruto[i + k]) & 0xC0) == 0x80;
        if (ok && len == 1 && c < 0x20 && c != '\n' && c != '\t') ok = false;
        if (!ok) {
            texto += '?';
            ++i;
            continue;
        }
        texto.append(bruto, i, len);
        i += len;
    }
    *out = std::move(texto);
    return true;
}

}  // namespace

bool PROCDLGLEIAME(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    switch (msg) {
    case PF_INITDIALOG: {
        const pf_rect r = pf_window_rect(dlg);
        centraliza_area(dlg, r.width(), r.height());
        pf_set_item_text(dlg, ID_README_TEXT, g_texto);
        pf_set_focus_item(dlg, ID_README_TEXT);
        return true;
    }
    case PF_COMMAND:
        if (word != ID_OK && word != ID_CANCEL) return false;
        pf_end_dialog(dlg, ID_OK);
        return true;
    }
    return false;
}

void abre_leiame() {
    if (pf_open_document(leiame())) return;
    if (!le_texto(&g_texto)) {
        aviso(hmae, kNaoAchou);
        return;
    }
    if (pf_dialog_box(DLG_README, hmae, PROCDLGLEIAME) == -1) erro_dialogo(hmae);
    g_texto.clear();
}
