// Autosave and continue: the running city kept in the state folder, three generations deep,
// in one ordered scheme under a lock.
#include "persistence/autosave.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "model/city_state.h"
#include "persistence/city_file.h"
#include "persistence/history_file.h"
#include "persistence/rewrite.h"
#include "platform/menu.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/messages.h"

namespace {

bool g_ligado = false;
bool g_continuar = false;
bool g_falha_dita = false;   // a year's end told a failure already in this run
std::string g_motivo;

const char kNadaParaContinuar[] = N_("There is no saved game to continue.");
constexpr int kGeracoes = 3;
const char kNomeNovo[] = "autosave.cid";   // the newest generation's name, and its temporaries'

std::string com_erro(const std::string& texto) { return texto + " (" + std::strerror(errno) + ")"; }

// Makes the folder and its parents (private to the player); true when it is there.
bool cria_pasta(const std::string& pasta, std::string* motivo) {
    for (size_t at = 1; at <= pasta.size(); ++at) {
        if (at != pasta.size() && pasta[at] != '/') continue;
        std::string parte = pasta.substr(0, at);
        if (::mkdir(parte.c_str(), 0700) != 0 && errno != EEXIST) {
            *motivo = com_erro("the folder " + parte + " cannot be made");
            return false;
        }
    }
    struct stat st;
    bool visto = ::stat(pasta.c_str(), &st) == 0;
    if (!visto || !S_ISDIR(st.st_mode)) {
        if (visto) errno = ENOTDIR;
        *motivo = com_erro("the folder " + pasta + " cannot be made");
        return false;
    }
    return true;
}

// The folder locked while generations are written and moved, so that two games never move
// each other's names: flock on the folder itself, which needs no lock file beside the cities
// (a lock file removed after use could be locked by two games at once).
class trava {
public:
    explicit trava(const std::string& pasta) {
        fd_ = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0)
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
    }
    ~trava() {
        if (fd_ >= 0) ::close(fd_);
    }
    trava(const trava&) = delete;
    trava& operator=(const trava&) = delete;
    bool ok() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Why `arquivo` is no whole city of the current layout ("" when it is one).
// Whether --continue has anything to weigh under `arquivo`, whole or not: all but a name that
// is not there.
bool a_considerar(const std::string& arquivo) {
    struct stat st;
    return ::lstat(arquivo.c_str(), &st) == 0 || errno != ENOENT;
}

std::string recusa_de(const std::string& arquivo) {
    if (!a_considerar(arquivo)) return "missing";
    struct stat st;
    if (::lstat(arquivo.c_str(), &st) != 0) return com_erro("it cannot be read");
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (!S_ISREG(st.st_mode)) return "it is not a plain file";
    if (st.st_size == 0) return "it is empty";
    std::string bytes;
    if (!le_arquivo_cidade(arquivo, &bytes)) return com_erro("it cannot be read");
    static cidade_salva lida;
    switch (le_cidade_de(bytes, false, &lida)) {
    case leitura_cidade::ok: return "";
    case leitura_cidade::magica_invalida: return "it is not a TerraCidadela city file";
    case leitura_cidade::sem_entrada:
    case leitura_cidade::invalida: break;
    }
    return "it is cut short or holds a value no field can hold";
}

// The whole or partial generations that killed games left under their temporary names, in
// the order they were written, newest first (the later change first; the higher year of two
// written at the same moment).
std::vector<std::string> temporarios(const std::string& pasta) {
    struct visto {
        std::string arquivo;
        timespec quando;
    };
    std::vector<visto> v;
    if (DIR* d = ::opendir(pasta.c_str())) {
        const std::string prefixo = std::string(".") + kNomeNovo + ".";
        while (struct dirent* e = ::readdir(d)) {
            std::string nome = e->d_name;
            if (!nome_temporario(nome) || nome.compare(0, prefixo.size(), prefixo) != 0 ||
                nome.size() != prefixo.size() + 6)
                continue;
            struct stat st;
            std::string arquivo = pasta + "/" + nome;
            if (::lstat(arquivo.c_str(), &st) == 0 && S_ISREG(st.st_mode)) v.push_back({arquivo, st.st_mtim});
        }
        ::closedir(d);
    }
    auto ano_de = [](const std::string& arquivo) {
        std::string bytes;
        static cidade_salva c;
        return le_arquivo_cidade(arquivo, &bytes) && le_cidade_de(bytes, false, &c) == leitura_cidade::ok ? c.ano : -1;
    };
    std::sort(v.begin(), v.end(), [&](const visto& a, const visto& b) {
        if (a.quando.tv_sec != b.quando.tv_sec) return a.quando.tv_sec > b.quando.tv_sec;
        if (a.quando.tv_nsec != b.quando.tv_nsec) return a.quando.tv_nsec > b.quando.tv_nsec;
        return ano_de(a.arquivo) > ano_de(b.arquivo);
    });
    std::vector<std::string> out;
    for (const visto& x : v) out.push_back(x.arquivo);
    return out;
}

void sincroniza_pasta(const std::string& pasta) {
    int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Moves the history kept beside generation file `de` to the one beside `para`; with none
// there, `para` keeps none either (never an older generation's).
void desce_historia(const std::string& de, const std::string& para) {
    const std::string a = arquivo_historia(de), b = arquivo_historia(para);
    if (std::rename(a.c_str(), b.c_str()) != 0) ::unlink(b.c_str());
}

// With the folder locked: `novo`, a whole city in the folder, becomes the newest generation.
// The whole generations move down one, the oldest going; a damaged one is set aside.
bool entra_geracao(const std::string& pasta, const std::string& novo, std::string* motivo) {
    std::vector<int> inteiras;
    for (int g = 0; g < kGeracoes; ++g) {
        std::string arquivo = arquivo_autosave(g);
        std::string r = recusa_de(arquivo);
        if (r.empty()) {
            inteiras.push_back(g);
        } else if (r != "missing" && std::rename(arquivo.c_str(), arquivo_autosave_danificado().c_str()) != 0) {
            *motivo = com_erro("the damaged " + arquivo + " cannot be set aside");
            return false;
        }
    }
    for (int alvo = kGeracoes - 1; alvo >= 1; --alvo) {
        size_t i = size_t(alvo - 1);
        if (i >= inteiras.size() || inteiras[i] == alvo) continue;
        if (std::rename(arquivo_autosave(inteiras[i]).c_str(), arquivo_autosave(alvo).c_str()) != 0) {
            *motivo = com_erro("the older generations in " + pasta + " cannot be moved");
            return false;
        }
        desce_historia(arquivo_autosave(inteiras[i]), arquivo_autosave(alvo));
    }
    if (std::rename(novo.c_str(), arquivo_autosave(0).c_str()) != 0) {
        *motivo = com_erro("the new generation in " + pasta + " cannot be named");
        return false;
    }
    sincroniza_pasta(pasta);
    return true;
}

// With the folder locked: the whole generations a kill left under their temporary names take
// their places, oldest first; then the leftovers go, by the rules of the game folder.
void arruma_travada(const std::string& pasta) {
    std::vector<std::string> t = temporarios(pasta);
    for (auto it = t.rbegin(); it != t.rend(); ++it) {
        std::string motivo;
        if (recusa_de(*it).empty()) entra_geracao(pasta, *it, &motivo);
    }
    limpa_temporarios(pasta);
}

bool existe_pasta(const std::string& pasta) {
    struct stat st;
    return ::stat(pasta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void autosave_liga(bool ligado) {
    g_ligado = ligado;
    g_falha_dita = false;
}
bool autosave_ligado() { return g_ligado; }

std::string pasta_autosave() {
    if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x == '/') return std::string(x) + "/terracidadela";
    if (const char* h = std::getenv("HOME"); h && *h == '/') return std::string(h) + "/.local/state/terracidadela";
    return std::string();
}

std::string arquivo_autosave(int geracao) {
    std::string pasta = pasta_autosave();
    if (pasta.empty()) return std::string();
    if (geracao == 0) return pasta + "/" + kNomeNovo;
    return pasta + "/autosave." + std::to_string(geracao) + ".cid";
}

std::string arquivo_autosave_danificado() {
    std::string pasta = pasta_autosave();
    return pasta.empty() ? std::string() : pasta + "/autosave.damaged.cid";
}

const std::string& motivo_autosave() { return g_motivo; }

bool grava_autosave() {
    g_motivo.clear();
    if (!g_ligado || !cidade_em_jogo()) return false;
    std::string pasta = pasta_autosave();
    if (pasta.empty()) {
        g_motivo = "no state folder can be named (neither XDG_STATE_HOME nor HOME is set)";
        return false;
    }
    if (!cria_pasta(pasta, &g_motivo)) return false;
    trava t(pasta);
    if (!t.ok()) {
        g_motivo = com_erro("the folder " + pasta + " cannot be locked");
        return false;
    }
    arruma_travada(pasta);
    std::string bytes = bytes_cidade(cidade_atual());
    std::string lido;
    // The same city twice (an exit right after a year's end) is one generation, not two.
    if (le_arquivo_cidade(arquivo_autosave(0), &lido) && lido == bytes) return true;
    std::string novo;
    if (!grava_temporario(arquivo_autosave(0), bytes, 0600, &novo)) {
        g_motivo = com_erro("the city cannot be written in " + pasta);
        return false;
    }
    if (!entra_geracao(pasta, novo, &g_motivo)) {
        ::unlink(novo.c_str());
        return false;
    }
    // Its history beside it, never one an older generation left there.
    ::unlink(arquivo_historia(arquivo_autosave(0)).c_str());
    grava_historia_de(arquivo_autosave(0));
    atualiza_item_continuar();
    return true;
}

// The files --continue considers, newest first: the generations a kill left under their
// temporary names, then autosave.cid, .1, .2 (none when the folder cannot be named).
static std::vector<std::string> arquivos_candidatos() {
    std::string pasta = pasta_autosave();
    if (pasta.empty()) return {};
    std::vector<std::string> v = temporarios(pasta);
    for (int g = 0; g < kGeracoes; ++g) v.push_back(arquivo_autosave(g));
    return v;
}

bool ha_autosave() {
    for (const std::string& arquivo : arquivos_candidatos())
        if (a_considerar(arquivo)) return true;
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

void grava_autosave_do_ano() {
    if (grava_autosave() || g_motivo.empty() || g_falha_dita) return;
    g_falha_dita = true;
    aviso(hmae, pf_trf(N_("Your city could not be kept for Continue: %1."), {g_motivo}));
}

bool grava_autosave_da_saida() {
    if (grava_autosave() || g_motivo.empty()) return true;
    return pergunta(hmae, pf_trf(N_("Your city could not be kept for Continue: %1. Exit anyway?"), {g_motivo}));
}

void arruma_autosave() {
    std::string pasta = pasta_autosave();
    if (pasta.empty() || !existe_pasta(pasta)) return;
    trava t(pasta);
    if (t.ok()) arruma_travada(pasta);
}

std::vector<candidato_autosave> candidatos_autosave() {
    std::vector<candidato_autosave> v;
    for (const std::string& arquivo : arquivos_candidatos()) v.push_back({arquivo, recusa_de(arquivo)});
    return v;
}

void pede_continuacao(bool pede) { g_continuar = pede; }
bool continuacao_pedida() { return g_continuar; }

bool continua_partida() {
    std::vector<candidato_autosave> recusados;
    for (const candidato_autosave& c : candidatos_autosave()) {
        if (c.recusa == "missing") continue;
        if (!c.recusa.empty()) {
            recusados.push_back(c);
            continue;
        }
        // As the file dialog's load: the load tells its own failure; a loaded city arrives as
        // any other (menus, walk, traffic, the tool bar opened).
        gravar = 0;
        load_var(c.arquivo);
        return gravar == 2;
    }
    if (recusados.empty()) {
        aviso(hmae, kNadaParaContinuar);
        return false;
    }
    for (const candidato_autosave& c : recusados)
        std::fprintf(stderr, "terracidadela: --continue did not take %s: %s\n", c.arquivo.c_str(), c.recusa.c_str());
    gravar = 0;
    load_var(recusados.front().arquivo);   // says why, as a load of that file would
    return false;
}
