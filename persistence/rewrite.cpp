// Safe rewrite of the game's files (city files, top-ten lists).
#include "persistence/rewrite.h"
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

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

}  // namespace

bool regrava_arquivo(const std::string& path, const std::string& bytes, mode_t mode) {
    size_t barra = path.rfind('/');
    std::string dir = barra == std::string::npos ? std::string() : path.substr(0, barra + 1);
    std::string base = barra == std::string::npos ? path : path.substr(barra + 1);
    if (base.empty()) return false;
    if (base.size() > 64) base.resize(64);
    std::string nome_temp = dir + "." + base + ".XXXXXX";
    std::vector<char> tmpl(nome_temp.begin(), nome_temp.end());
    tmpl.push_back('\0');
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    bool ok = escreve_tudo(fd, bytes);
    ok = ok && ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmpl.data(), path.c_str()) == 0;
    if (!ok) ::unlink(tmpl.data());
    return ok;
}

bool regrava_no_lugar(const std::string& file, const std::string& bytes, bool cria) {
    std::string alvo = file;
    struct stat st;
    bool existe = ::lstat(file.c_str(), &st) == 0;
    if (existe && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(file.c_str(), nullptr)) {
            alvo = real;
            std::free(real);
        }
        existe = ::stat(alvo.c_str(), &st) == 0;
    }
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
    return regrava_arquivo(alvo, bytes, modo);
}
