// Autosave and continue: the running city kept in the state folder, three generations deep.
#include "persistence/autosave.h"
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include "model/city_state.h"
#include "persistence/city_file.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/messages.h"

namespace {

bool g_ligado = false;
bool g_continuar = false;

const char kNadaParaContinuar[] = "There is no saved game to continue.";
constexpr int kGeracoes = 3;

// Makes the folder and its parents (private to the player); true when it is there.
bool cria_pasta(const std::string& pasta) {
    for (size_t at = 1; at <= pasta.size(); ++at) {
        if (at != pasta.size() && pasta[at] != '/') continue;
        std::string parte = pasta.substr(0, at);
        if (::mkdir(parte.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(pasta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool existe(const std::string& arquivo) {
    struct stat st;
    return ::lstat(arquivo.c_str(), &st) == 0;
}

// Moves `de` to `para`; a missing `de` is nothing to move.
bool desce(const std::string& de, const std::string& para) {
    if (std::rename(de.c_str(), para.c_str()) == 0) return true;
    return errno == ENOENT;
}

}  // namespace

void autosave_liga(bool ligado) { g_ligado = ligado; }
bool autosave_ligado() { return g_ligado; }

std::string pasta_autosave() {
    if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x == '/') return std::string(x) + "/terracidadela";
    if (const char* h = std::getenv("HOME"); h && *h == '/') return std::string(h) + "/.local/state/terracidadela";
    return std::string();
}

std::string arquivo_autosave(int geracao) {
    std::string pasta = pasta_autosave();
    if (pasta.empty()) return std::string();
    if (geracao == 0) return pasta + "/autosave.cid";
    return pasta + "/autosave." + std::to_string(geracao) + ".cid";
}

bool grava_autosave() {
    if (!g_ligado || !cidade_em_jogo()) return false;
    std::string pasta = pasta_autosave();
    if (pasta.empty() || !cria_pasta(pasta)) return false;
    std::string bytes = bytes_cidade(cidade_atual());
    std::string novo = arquivo_autosave(0);
    std::string lido;
    // The same city twice (an exit right after a year's end) is one generation, not two.
    if (le_arquivo_cidade(novo, &lido) && lido == bytes) return true;

    // The new generation is written whole beside the others before any of them moves.
    std::string proximo = pasta + "/autosave.next.cid";
    ::unlink(proximo.c_str());
    if (!grava_arquivo_cidade(proximo, bytes)) return false;
    for (int g = kGeracoes - 1; g > 0; --g) {
        if (!desce(arquivo_autosave(g - 1), arquivo_autosave(g))) {
            ::unlink(proximo.c_str());
            return false;
        }
    }
    if (std::rename(proximo.c_str(), novo.c_str()) != 0) {
        ::unlink(proximo.c_str());
        return false;
    }
    atualiza_item_continuar();
    return true;
}

bool ha_autosave() {
    for (int g = 0; g < kGeracoes; ++g) {
        std::string arquivo = arquivo_autosave(g);
        struct stat st;
        if (!arquivo.empty() && ::stat(arquivo.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
    }
    return false;
}

void atualiza_item_continuar() {
    if (!hmae || !pf_is_window(hmae)) return;
    pf_menu m = pf_get_menu(hmae);
    if (!m || !pf_menu_item_exists(m, CMD_CONTINUE)) return;
    const unsigned estado = ha_autosave() ? PF_ITEM_ENABLED : PF_ITEM_GRAYED;
    if ((pf_menu_item_state(m, CMD_CONTINUE) & PF_ITEM_GRAYED) == (estado & PF_ITEM_GRAYED)) return;
    pf_enable_menu_item(m, CMD_CONTINUE, estado);
    pf_draw_menu_bar(hmae);
}

void pede_continuacao(bool pede) { g_continuar = pede; }
bool continuacao_pedida() { return g_continuar; }

bool continua_partida() {
    std::string mais_novo;
    for (int g = 0; g < kGeracoes; ++g) {
        std::string arquivo = arquivo_autosave(g);
        if (arquivo.empty() || !existe(arquivo)) continue;
        if (mais_novo.empty()) mais_novo = arquivo;
        std::string bytes;
        static cidade_salva lida;
        if (!le_arquivo_cidade(arquivo, &bytes) || le_cidade_de(bytes, false, &lida) != leitura_cidade::ok) continue;
        mais_novo = arquivo;
        break;
    }
    if (mais_novo.empty()) {
        aviso(hmae, kNadaParaContinuar);
        return false;
    }
    // As the file dialog's load: the load tells its own failure; a loaded city arrives as any
    // other (menus, walk, traffic, the tool bar opened).
    gravar = 0;
    load_var(mais_novo);
    return gravar == 2;
}
