// The city file dialog: a city name, the current directory with its ".cid" files and its
// sub-directories; it saves to or loads from the file the player picks or types.
#include "platform/translate.h"
#include "view/dialog_place.h"
#include "persistence/file_dialog.h"
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include "model/city_state.h"
#include "persistence/city_file.h"
#include "persistence/directory.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/messages.h"

namespace {

const char kPadraoInicial[] = "*.cid";
const char kReservado[] = N_("You can't overwrite the sample city.\nPlease save it with another name.");
const char kNaoSalvou[] = N_("It was not possible to save your city");

// The pattern of the files list, and the file chosen when the dialog closed on it.
std::string g_padrao;
std::string g_escolhido;

// The first `n` bytes of a text, cut between two characters.
std::string corta(const std::string& s, size_t n) {
    if (s.size() <= n) return s;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

// Letter case folded in ASCII: the player's locale must not decide (in Turkish 'I' is no 'i').
char minuscula(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool igual_sem_caixa(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (minuscula(a[i]) != minuscula(b[i])) return false;
    return true;
}

void atualiza_listas(pf_window dlg) {
    pf_set_item_text(dlg, ID_FILE_PATH, diretorio_atual());
    pf_list_reset(dlg, ID_FILE_FILES);
    pf_list_reset(dlg, ID_FILE_DIRS);
    pf_list_dir(dlg, ID_FILE_FILES, g_padrao, false);
    // An empty pattern matches no file: the second list gets the sub-directories alone.
    pf_list_dir(dlg, ID_FILE_DIRS, "", true);
}

// A name used in the dialog is remembered while there is room (a slot holds any name the dialog takes).
void lembra(const std::string& nome) {
    if (counter >= 10) return;
    std::string s = corta(nome, sizeof arquivos[0] - 1);
    std::memset(arquivos[counter], 0, sizeof arquivos[counter]);
    std::memcpy(arquivos[counter], s.data(), s.size());
    ++counter;
}

std::string completa(const std::string& nome) {
    return nome.find('.') == std::string::npos ? nome + ".cid" : nome;
}

bool reservado(const std::string& nome) {
    return igual_sem_caixa(nome, "abert.cid") || igual_sem_caixa(nome, "sample.cid");
}

// Looked for in the current directory, then along PATH.
bool existe_arquivo(const std::string& nome) {
    if (::access(nome.c_str(), F_OK) == 0) return true;
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    size_t at = 0;
    for (;;) {
        size_t fim_dir = p.find(':', at);
        std::string dir = p.substr(at, fim_dir == std::string::npos ? std::string::npos : fim_dir - at);
        if (!dir.empty() && ::access((dir + "/" + nome).c_str(), F_OK) == 0) return true;
        if (fim_dir == std::string::npos) return false;
        at = fim_dir + 1;
    }
}

void fecha_com(pf_window dlg, const std::string& nome) {
    g_escolhido = no_diretorio_atual(nome);
    pf_end_dialog(dlg, 0);
}

// Saving refuses the sample city's names; true when the dialog may close on this name.
bool pode_salvar(pf_window dlg, const std::string& nome) {
    if (gravar == 0) return true;
    if (reservado(nome)) {
        aviso(dlg, kReservado);
        return false;
    }
    return true;
}

void entra_diretorio(pf_window dlg, const std::string& entrada) {
    if (entrada.size() < 2) return;
    std::string dir = entrada.substr(1, entrada.size() - 2);   // without the brackets
    if (::chdir(dir.c_str()) != 0) return;
    atualiza_listas(dlg);
}

void duplo_clique_arquivo(pf_window dlg) {
    int i = pf_list_selection(dlg, ID_FILE_FILES);
    if (i < 0) return;
    std::string nome = pf_list_text(dlg, ID_FILE_FILES, i);
    lembra(nome);
    nome = completa(nome);
    if (!pode_salvar(dlg, nome)) return;
    fecha_com(dlg, nome);
}

void ok(pf_window dlg) {
    if (gravar == 0) {
        int d = pf_list_selection(dlg, ID_FILE_DIRS);
        if (d >= 0) {
            entra_diretorio(dlg, pf_list_text(dlg, ID_FILE_DIRS, d));
            return;
        }
    }
    std::string digitado = corta(pf_item_text(dlg, ID_FILE_NAME), 99);
    if (digitado.empty()) return;
    lembra(digitado);
    pf_list_add(dlg, ID_FILE_NAME, digitado);
    std::string nome = completa(digitado);
    if (gravar != 0) {
        if (!pode_salvar(dlg, nome)) return;
        // The file goes into the directory shown: a name that leads elsewhere is not one the
        // dialog can create there.
        if (nome.find('/') != std::string::npos) {
            aviso(dlg, kNaoSalvou);
            return;
        }
    } else {
        size_t barra = nome.rfind('/');
        std::string parte = barra == std::string::npos ? nome : nome.substr(barra + 1);
        if (parte.find_first_of("*?") != std::string::npos || !existe_arquivo(nome)) {
            g_padrao = parte;
            atualiza_listas(dlg);
            return;
        }
    }
    fecha_com(dlg, nome);
}

void abre(pf_window dlg) {
    centraliza(dlg);
    g_padrao = kPadraoInicial;
    pf_set_window_text(dlg, pf_tr(gravar != 0 ? N_("Save City") : N_("Load City")));
    volta_ao_diretorio_inicial();
    for (int i = 0; i < counter && i < 10; ++i)
        pf_list_add(dlg, ID_FILE_NAME, std::string(arquivos[i], strnlen(arquivos[i], sizeof arquivos[i])));
    atualiza_listas(dlg);
    pf_set_focus_item(dlg, ID_FILE_NAME);
}

// Shows the dialog in the mode of gravar; the chosen file, or an empty text.
std::string escolhe_arquivo() {
    g_escolhido.clear();
    if (pf_dialog_box(DLG_FILE, hmae, PROCDLGDISCO) == -1) {
        erro_dialogo(hmae);
        return std::string();
    }
    return g_escolhido;
}

}  // namespace

bool PROCDLGDISCO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng) {
    switch (msg) {
    case PF_INITDIALOG:
        abre(dlg);
        return true;
    case PF_COMMAND:
        switch (int(word)) {
        case ID_FILE_FILES:
            if (lng == PF_NOTIFY_SELCHANGE) {
                int i = pf_list_selection(dlg, ID_FILE_FILES);
                if (i >= 0) pf_set_item_text(dlg, ID_FILE_NAME, pf_list_text(dlg, ID_FILE_FILES, i));
                return true;
            }
            if (lng == PF_NOTIFY_DBLCLK) {
                duplo_clique_arquivo(dlg);
                return true;
            }
            return false;
        case ID_FILE_DIRS:
            if (lng == PF_NOTIFY_DBLCLK) {
                int i = pf_list_selection(dlg, ID_FILE_DIRS);
                if (i >= 0) entra_diretorio(dlg, pf_list_text(dlg, ID_FILE_DIRS, i));
                return true;
            }
            return false;
        case ID_OK:
            ok(dlg);
            return true;
        case ID_CANCEL:
            pf_end_dialog(dlg, 0);
            return true;
        }
        return false;
    }
    return false;
}

void salva_cidade() {
    gravar = 1;
    std::string arquivo = escolhe_arquivo();
    if (!arquivo.empty()) salva_var(arquivo);
}

void carrega_cidade() {
    gravar = 0;
    std::string arquivo = escolhe_arquivo();
    if (!arquivo.empty()) load_var(arquivo);   // a load that succeeds opens the tool bar
}
