// The settings file: a small ini file ([game] with difficulty, coastal, sound, autosave), read
// forgivingly (each bad value ignored on its own, the rest kept) and written back whole.
#include "persistence/settings.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "model/city_state.h"
#include "persistence/autosave.h"
#include "persistence/rewrite.h"
#include "platform/menu.h"
#include "platform/sound.h"
#include "resources/ids.h"

namespace {

constexpr size_t kMaiorArquivo = 64 * 1024;   // a settings file is a few lines
const char kSecao[] = "[game]";
const char* const kNiveis[] = {"beginner", "standard", "advanced"};

std::string apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// A byte no text file holds: control characters other than tab and the line ends.
bool byte_binario(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f; }

bool le_booleano(const std::string& v, bool* out) {
    if (v == "true") *out = true;
    else if (v == "false") *out = false;
    else return false;
    return true;
}

// The key of a "key = value" line, empty when the line is none.
std::string chave_de(const std::string& linha, std::string* valor) {
    size_t igual = linha.find('=');
    if (igual == std::string::npos) return std::string();
    std::string k = apara(linha.substr(0, igual));
    if (valor) *valor = apara(linha.substr(igual + 1));
    return k;
}

bool chave_nossa(const std::string& k) {
    return k == "difficulty" || k == "coastal" || k == "sound" || k == "autosave";
}

std::string valor_de(const std::string& k, const ajustes& a) {
    if (k == "difficulty") return kNiveis[a.nivel < 3 ? a.nivel : 1];
    bool b = k == "coastal" ? a.costeira : k == "sound" ? a.som : a.autosave;
    return b ? "true" : "false";
}

// What the game keeps of the file it was given.
struct estado {
    std::string arquivo;              // empty: no settings file in use
    ajustes padrao;
    ajustes no_arquivo;               // what the file holds (the defaults where it says nothing)
    std::vector<std::string> linhas;  // its lines, kept for the next write
    bool mudo = false;                // --mute: the sound starts off for this run only
    bool som_inicial = true;          // the switch as the run started
};
estado g;

// The settings' own name, as the window keeps them.
bool nome_ajustes(const std::string& arquivo) { return arquivo == "settings.ini"; }

// What a rewrite of the settings cut short leaves: a file of their name, no longer than
// the reader takes.
[[maybe_unused]] const bool temporario_conhecido = conhece_sobra({nome_ajustes, kMaiorArquivo, ""});

void avisa(const std::string& texto) { std::fprintf(stderr, "terracidadela: %s\n", texto.c_str()); }

// The values the file would hold now.
ajustes atuais() {
    ajustes a = g.no_arquivo;
    a.nivel = nivel;
    a.costeira = mar == 1;
    // --mute is for this run: the file's sound changes only when the player uses the switch.
    if (!g.mudo || pf_sound_on() != g.som_inicial) a.som = pf_sound_on();
    return a;
}

bool cria_pastas(const std::string& arquivo) {
    size_t barra = arquivo.rfind('/');
    if (barra == std::string::npos || barra == 0) return true;
    std::string pasta = arquivo.substr(0, barra);
    for (size_t i = 1; i <= pasta.size(); ++i) {
        if (i < pasta.size() && pasta[i] != '/') continue;
        std::string parte = pasta.substr(0, i);
        if (::mkdir(parte.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

leitura_ajustes le_ajustes(const std::string& bytes, bool lido, const ajustes& padrao) {
    leitura_ajustes r;
    r.valores = padrao;
    if (!lido) return r;
    if (bytes.size() > kMaiorArquivo) {
        r.aviso = "is far too long for a settings file";
        return r;
    }
    for (char c : bytes)
        if (byte_binario(static_cast<unsigned char>(c))) {
            r.aviso = "is not a settings file";
            return r;
        }
    std::vector<std::string> problemas;
    bool na_secao = false;
    size_t inicio = 0;
    int numero = 0;
    while (inicio < bytes.size()) {
        size_t fim_linha = bytes.find('\n', inicio);
        bool inteira = fim_linha != std::string::npos;
        std::string linha = bytes.substr(inicio, inteira ? fim_linha - inicio : std::string::npos);
        inicio = inteira ? fim_linha + 1 : bytes.size();
        ++numero;
        while (!linha.empty() && linha.back() == '\r') linha.pop_back();
        std::string t = apara(linha);
        std::string onde = " (line " + std::to_string(numero) + ")";
        if (t.empty() || t[0] == '#' || t[0] == ';') {
            r.linhas.push_back(linha);
            continue;
        }
        if (t.front() == '[' && t.back() == ']') {
            na_secao = t == kSecao;
            r.linhas.push_back(linha);
            continue;
        }
        std::string valor;
        std::string k = chave_de(t, &valor);
        if (k.empty()) {
            problemas.push_back(std::string(inteira ? "a line that is no setting" : "half a line") + onde);
            continue;
        }
        r.linhas.push_back(linha);
        if (!na_secao || !chave_nossa(k)) continue;
        bool ok;
        if (k == "difficulty") {
            ok = false;
            for (uint8_t i = 0; i < 3; ++i)
                if (valor == kNiveis[i]) {
                    r.valores.nivel = i;
                    ok = true;
                }
        } else {
            bool b;
            ok = le_booleano(valor, &b);
            if (ok) (k == "coastal" ? r.valores.costeira : k == "sound" ? r.valores.som : r.valores.autosave) = b;
        }
        if (!ok) problemas.push_back("ignored " + k + "=" + valor + onde);
    }
    for (size_t i = 0; i < problemas.size() && i < 3; ++i) r.aviso += (i ? ", " : "") + problemas[i];
    if (problemas.size() > 3) r.aviso += " and " + std::to_string(problemas.size() - 3) + " more";
    return r;
}

std::string texto_ajustes(const std::vector<std::string>& linhas, const ajustes& a) {
    static const char* const chaves[] = {"difficulty", "coastal", "sound", "autosave"};
    std::vector<std::string> saida;
    bool achou_secao = false, na_secao = false;
    bool posta[4] = {};
    // The keys the section lacked go at its end, before any blank lines that close it.
    auto completa = [&]() {
        size_t onde = saida.size();
        while (onde > 0 && apara(saida[onde - 1]).empty()) --onde;
        std::vector<std::string> novas;
        for (int i = 0; i < 4; ++i)
            if (!posta[i]) novas.push_back(std::string(chaves[i]) + "=" + valor_de(chaves[i], a));
        saida.insert(saida.begin() + long(onde), novas.begin(), novas.end());
    };
    for (const std::string& linha : linhas) {
        std::string t = apara(linha);
        if (!t.empty() && t.front() == '[' && t.back() == ']') {
            if (na_secao) completa();
            na_secao = t == kSecao;
            achou_secao = achou_secao || na_secao;
            saida.push_back(linha);
            continue;
        }
        std::string k = (t.empty() || t[0] == '#' || t[0] == ';') ? std::string() : chave_de(t, nullptr);
        if (na_secao && chave_nossa(k)) {
            for (int i = 0; i < 4; ++i)
                if (k == chaves[i]) posta[i] = true;
            saida.push_back(k + "=" + valor_de(k, a));
            continue;
        }
        saida.push_back(linha);
    }
    if (na_secao) completa();
    if (!achou_secao) {
        if (!saida.empty() && !apara(saida.back()).empty()) saida.push_back("");
        saida.push_back(kSecao);
        completa();
    }
    std::string texto;
    for (const std::string& l : saida) texto += l + "\n";
    // Never more than the reader takes: the player's lines give way to the game's own.
    if (texto.size() > kMaiorArquivo && !linhas.empty()) return texto_ajustes({}, a);
    return texto;
}

std::string arquivo_ajustes_padrao() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
        return std::string(x) + "/terracidadela/settings.ini";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/terracidadela/settings.ini";
    return std::string();
}

void ajustes_usa(const std::string& arquivo, const ajustes& padrao, bool mudo) {
    g = estado{};
    g.arquivo = arquivo;
    g.padrao = padrao;
    g.no_arquivo = padrao;
    g.mudo = mudo;
    if (arquivo.empty()) return;
    // A rewrite killed half-way leaves its temporary file beside the settings.
    limpa_temporarios_de(arquivo);
    // Only a regular file is read (a link is followed): never a pipe or a device that would
    // hold the start up.
    int fd = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            avisa("no settings in " + arquivo + " yet: the game starts with its defaults");
        else
            avisa("cannot read the settings in " + arquivo + " (" + std::strerror(errno) +
                  "): the game starts with its defaults");
        return;
    }
    struct stat st;
    std::string bytes;
    bool lido = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (lido) {
        char buf[8192];
        ssize_t n;
        while (bytes.size() <= kMaiorArquivo && (n = ::read(fd, buf, sizeof buf)) != 0) {
            if (n < 0) {
                if (errno == EINTR) continue;
                lido = false;
                break;
            }
            bytes.append(buf, size_t(n));
        }
    }
    ::close(fd);
    if (!lido) {
        avisa("cannot read the settings in " + arquivo + ": the game starts with its defaults");
        return;
    }
    leitura_ajustes r = le_ajustes(bytes, true, padrao);
    g.no_arquivo = r.valores;
    g.linhas = r.linhas;
    if (!r.aviso.empty()) avisa("settings " + arquivo + ": " + r.aviso);
}

void ajustes_aplica() {
    if (!g.arquivo.empty()) {
        nivel = g.no_arquivo.nivel;
        mar = g.no_arquivo.costeira ? 1 : 0;
        autosave_liga(g.no_arquivo.autosave);
        pf_set_sound_on(g.no_arquivo.som && !g.mudo);
        pf_menu m = pf_get_menu(hmae);
        pf_check_menu_item(m, CMD_BEGINNER, nivel == 0);
        pf_check_menu_item(m, CMD_STANDARD, nivel == 1);
        pf_check_menu_item(m, CMD_ADVANCED, nivel == 2);
        pf_check_menu_item(m, CMD_COASTAL, mar == 1);
    } else {
        pf_set_sound_on(!g.mudo);
    }
    g.som_inicial = pf_sound_on();
    pf_check_menu_item(pf_get_menu(hmae), CMD_SOUND, pf_sound_on());
}

bool ajustes_mudou() {
    if (g.arquivo.empty()) return true;
    ajustes a = atuais();
    if (a == g.no_arquivo) return true;
    std::string texto = texto_ajustes(g.linhas, a);
    if (!cria_pastas(g.arquivo) || !regrava_no_lugar(g.arquivo, texto, true)) {
        avisa("cannot write the settings to " + g.arquivo);
        return false;
    }
    g.no_arquivo = a;
    // What was written is what the next write starts from.
    g.linhas = le_ajustes(texto, true, g.padrao).linhas;
    return true;
}
