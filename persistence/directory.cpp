// The working directory: the one the game started in (szDirec) and the current one.
#include "persistence/directory.h"
#include <unistd.h>
#include <cerrno>
#include <vector>
#include "model/city_state.h"

std::string diretorio_atual() {
    std::vector<char> buf(256);
    for (;;) {
        if (::getcwd(buf.data(), buf.size())) return std::string(buf.data());
        if (errno != ERANGE) return std::string();
        buf.resize(buf.size() * 2);
    }
}

void guarda_diretorio_inicial() { szDirec = diretorio_atual(); }

void volta_ao_diretorio_inicial() {
    // A folder that has gone since leaves the game where it is: the next file operation
    // reports what it cannot find.
    if (!szDirec.empty() && ::chdir(szDirec.c_str()) != 0) return;
}

std::string no_diretorio_atual(const std::string& nome) { return diretorio_atual() + "/" + nome; }
