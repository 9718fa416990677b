// Safe rewrite of the game's files, and the clean-up of what a rewrite cut short leaves
// behind, told by the kinds of file the writing modules describe.
#include "persistence/rewrite.h"
#include "platform/translate.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr size_t kMaiorBase = 64;        // the rewritten file's name is cut to this in the temporary's
constexpr int kMaisElos = 40;            // links followed before a chain counts as a loop
constexpr size_t kMaiorDiario = 80000;   // old bytes kept in a journal: no file the game writes is longer

bool escreve_tudo(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t w = ::write(fd, data.data() + done, data.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += size_t(w);
    }
    return true;
}

std::string pasta_de(const std::string& path) {
    size_t barra = path.rfind('/');
    return barra == std::string::npos ? std::string() : path.substr(0, barra + 1);
}

// The temporary file of a rewrite, written whole; `recusou` tells that the folder would not
// take it.
bool temporario(const std::string& path, const std::string& bytes, mode_t mode, std::string* nome, bool* recusou) {
    *recusou = false;
    std::string dir = pasta_de(path);
    std::string base = path.substr(dir.size());
    if (base.empty()) {
        errno = EISDIR;
        return false;
    }
    if (base.size() > kMaiorBase) base.resize(kMaiorBase);
    std::string nome_temp = dir + "." + base + ".XXXXXX";
    std::vector<char> tmpl(nome_temp.begin(), nome_temp.end());
    tmpl.push_back('\0');
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        *recusou = errno == EACCES || errno == EPERM;
        return false;
    }
    bool ok = escreve_tudo(fd, bytes);
    ok = ok && ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        int e = errno;
        ::unlink(tmpl.data());
        errno = e;
        return false;
    }
    *nome = tmpl.data();
    return true;
}

// The safe rewrite; `recusou` tells that the folder would not take the temporary file.
bool regrava(const std::string& path, const std::string& bytes, mode_t mode, bool* recusou) {
    std::string nome;
    if (!temporario(path, bytes, mode, &nome, recusou)) return false;
    if (std::rename(nome.c_str(), path.c_str()) == 0) return true;
    int e = errno;
    ::unlink(nome.c_str());
    errno = e;
    return false;
}

// Writing over the file itself from its start, then cutting it to its new length, synced.
bool sobrescreve(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = escreve_tudo(fd, bytes);
    ok = ok && ::ftruncate(fd, off_t(bytes.size())) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

// The journal of an in-place write: the old bytes of the file, kept first in the state folder.
const char kCabecalhoDiario[] = "TerraCidadela in-place journal\n";
const char kNomeDiario[] = "inplace.journal";
std::string g_pasta_diario;
std::string g_recuperado;

std::string arquivo_diario() { return g_pasta_diario.empty() ? std::string() : g_pasta_diario + "/" + kNomeDiario; }

void sincroniza_pasta(const std::string& pasta) {
    int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string le_tudo(const std::string& path, bool* ok) {
    std::string s;
    *ok = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return s;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return s;
        }
        if (n == 0) break;
        s.append(buf, size_t(n));
        if (s.size() > 4 * kMaiorDiario) break;
    }
    ::close(fd);
    *ok = true;
    return s;
}

// Writing over the file itself, for a folder that takes no new file. With a journal folder
// the old bytes are kept there first (whole, synced, under their final name only once
// complete), so that a kill at any point leaves the old city or the new one; without one
// (none named, or it takes no journal) the file is written over as it is.
bool escreve_no_lugar(const std::string& path, const std::string& bytes) {
    std::string diario = arquivo_diario();
    bool com_diario = false;
    if (!diario.empty()) {
        bool lido;
        std::string antigo = le_tudo(path, &lido);
        char* absoluto = ::realpath(path.c_str(), nullptr);
        if (lido && absoluto) {
            std::string texto = std::string(kCabecalhoDiario) + absoluto + "\n" + std::to_string(antigo.size()) + "\n" + antigo;
            std::string temp;
            if (::mkdir(g_pasta_diario.c_str(), 0700) == 0 || errno == EEXIST) {
                bool recusou;
                if (temporario(diario, texto, 0600, &temp, &recusou)) {
                    com_diario = std::rename(temp.c_str(), diario.c_str()) == 0;
                    if (!com_diario) ::unlink(temp.c_str());
                    else sincroniza_pasta(g_pasta_diario);
                }
            }
        }
        std::free(absoluto);
    }
    bool ok = sobrescreve(path, bytes);
    if (com_diario && ok) {
        ::unlink(diario.c_str());
        sincroniza_pasta(g_pasta_diario);
    } else if (com_diario) {
        recupera_diario();   // cut short by a failure (a full disk): the old bytes go back now
    }
    return ok;
}

// What the journal's name and start are, for the clean-up of a journal cut short.
bool nome_do_diario(const std::string& base) { return base == kNomeDiario; }
[[maybe_unused]] const bool diario_conhecido =
    conhece_sobra({nome_do_diario, kMaiorDiario + 4096, kCabecalhoDiario});

bool letra_ou_digito(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The rewritten file's name inside a temporary's name.
std::string base_do_temporario(const std::string& nome) { return nome.substr(1, nome.size() - 8); }

// Every kind of file told by the modules that write through the rewrite.
std::vector<sobra_conhecida>& tipos_conhecidos() {
    static std::vector<sobra_conhecida> tipos;
    return tipos;
}

// What one of the kinds holds, read without following a link: a file its size at most, of a
// name it takes, starting with its first bytes (all of them a shorter file has).
bool conteudo_do_jogo(int dirfd, const std::string& nome, const struct stat& st) {
    if (st.st_size == 0) return (st.st_mode & 07777) == 0600;   // killed before the first write
    const std::string base = base_do_temporario(nome);
    std::string lido;
    bool leu = false;
    for (const sobra_conhecida& t : tipos_conhecidos()) {
        if (t.nome && !t.nome(base)) continue;
        if (st.st_size > off_t(t.maior)) continue;
        if (t.inicio.empty()) return true;
        if (!leu) {
            leu = true;
            int fd = ::openat(dirfd, nome.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
            if (fd < 0) return false;
            char buf[64];   // no kind starts with more
            ssize_t n = ::read(fd, buf, sizeof buf);
            ::close(fd);
            if (n > 0) lido.assign(buf, size_t(n));
        }
        size_t esperados = size_t(st.st_size) < t.inicio.size() ? size_t(st.st_size) : t.inicio.size();
        if (esperados <= lido.size() && lido.compare(0, esperados, t.inicio, 0, esperados) == 0) return true;
    }
    return false;
}

}  // namespace

bool conhece_sobra(const sobra_conhecida& tipo) {
    tipos_conhecidos().push_back(tipo);
    return true;
}

bool grava_temporario(const std::string& path, const std::string& bytes, mode_t mode, std::string* nome) {
    bool recusou;
    return temporario(path, bytes, mode, nome, &recusou);
}

bool regrava_arquivo(const std::string& path, const std::string& bytes, mode_t mode) {
    bool recusou;
    return regrava(path, bytes, mode, &recusou);
}

bool alvo_final(const std::string& file, std::string* alvo) {
    std::string p = file;
    for (int elos = 0; elos <= kMaisElos; ++elos) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno == ELOOP) return false;
            *alvo = p;   // missing (a dangling link's target), or an error the write meets again
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            *alvo = p;
            return true;
        }
        std::vector<char> buf(size_t(st.st_size > 0 ? st.st_size : 255) + 2);
        ssize_t n;
        for (;;) {
            n = ::readlink(p.c_str(), buf.data(), buf.size());
            if (n < 0) return false;
            if (size_t(n) < buf.size()) break;
            buf.resize(buf.size() * 2);
        }
        std::string dest(buf.data(), size_t(n));
        if (dest.empty()) return false;
        p = dest[0] == '/' ? dest : pasta_de(p) + dest;
    }
    return false;   // a loop
}

bool regrava_no_lugar(const std::string& file, const std::string& bytes, bool cria) {
    std::string alvo;
    if (!alvo_final(file, &alvo)) return false;
    struct stat st;
    bool existe = ::stat(alvo.c_str(), &st) == 0;
    if (existe && (!S_ISREG(st.st_mode) || ::access(alvo.c_str(), W_OK) != 0)) return false;
    if (!existe && !cria) return false;
    mode_t modo;
    if (existe) {
        modo = st.st_mode & 07777;
    } else {
        mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo = 0666 & ~mascara;
    }
    bool recusou;
    if (regrava(alvo, bytes, modo, &recusou)) return true;
    // A folder the player may not add files to, holding a file the player may write.
    return recusou && existe && escreve_no_lugar(alvo, bytes);
}

bool nome_temporario(const std::string& nome) {
    if (nome.size() < 9 || nome[0] != '.' || nome[nome.size() - 7] != '.') return false;
    for (size_t i = nome.size() - 6; i < nome.size(); ++i)
        if (!letra_ou_digito(nome[i])) return false;
    std::string base = base_do_temporario(nome);
    return !base.empty() && base.size() <= kMaiorBase && base.find('/') == std::string::npos;
}

int limpa_temporarios(const std::string& dir, int idade_segundos) {
    int dirfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0) return 0;
    DIR* d = ::fdopendir(dirfd);
    if (!d) {
        ::close(dirfd);
        return 0;
    }
    std::vector<std::string> nomes;
    while (struct dirent* e = ::readdir(d))
        if (nome_temporario(e->d_name)) nomes.push_back(e->d_name);
    std::time_t agora = std::time(nullptr);
    int removidos = 0;
    for (const std::string& nome : nomes) {
        struct stat st;
        if (::fstatat(dirfd, nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) continue;
        if (agora - st.st_mtime <= idade_segundos) continue;   // perhaps a save going on now
        if (!conteudo_do_jogo(dirfd, nome, st)) continue;
        if (::unlinkat(dirfd, nome.c_str(), 0) == 0) ++removidos;
    }
    ::closedir(d);
    return removidos;
}

int limpa_temporarios_de(const std::string& file) {
    std::string alvo;
    if (!alvo_final(file, &alvo)) return 0;
    std::string dir = pasta_de(alvo);
    return limpa_temporarios(dir.empty() ? "." : dir);
}

void diario_na_pasta(const std::string& pasta) { g_pasta_diario = pasta; }

const std::string& recupera_diario() {
    g_recuperado.clear();
    std::string diario = arquivo_diario();
    if (diario.empty()) return g_recuperado;
    bool lido;
    std::string texto = le_tudo(diario, &lido);
    if (!lido) return g_recuperado;
    const size_t cab = std::strlen(kCabecalhoDiario);
    size_t fim_nome = texto.find('\n', cab);
    size_t fim_tamanho = fim_nome == std::string::npos ? fim_nome : texto.find('\n', fim_nome + 1);
    if (texto.compare(0, cab, kCabecalhoDiario) != 0 || fim_tamanho == std::string::npos) return g_recuperado;
    std::string alvo = texto.substr(cab, fim_nome - cab);
    std::string antigo = texto.substr(fim_tamanho + 1);
    if (std::to_string(antigo.size()) != texto.substr(fim_nome + 1, fim_tamanho - fim_nome - 1)) return g_recuperado;
    if (!sobrescreve(alvo, antigo)) {
        g_recuperado = pf_trf(N_("The save of %1 was cut short, and the city it held before could not be put back."), {alvo});
        return g_recuperado;
    }
    ::unlink(diario.c_str());
    sincroniza_pasta(g_pasta_diario);
    g_recuperado = pf_trf(N_("The save of %1 was cut short: the city it held before was put back."), {alvo});
    return g_recuperado;
}
