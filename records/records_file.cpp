// Reading the top-ten files. A field never runs past its slot, whatever the file holds.
#include "records/records_file.h"
#include <cstdlib>
#include <fstream>
#include <iterator>

std::string arquivo_recordes(int tamx) { return "terrav" + std::to_string(tamx) + ".rec"; }

static std::string field(const std::string& bytes, size_t at, size_t width, size_t keep) {
    std::string s = bytes.substr(at, width);
    size_t nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    if (s.size() > keep) s.resize(keep);
    return s;
}

bool le_recordes_de(const std::string& bytes, lista_recordes* out) {
    if (bytes.size() < 200) return false;
    for (size_t i = 0; i < 10; ++i) {
        out->e[i].nome = field(bytes, i * 20, 15, 14);
        out->e[i].anos = field(bytes, i * 20 + 15, 5, 4);
    }
    return true;
}

bool le_recordes(const std::string& file, lista_recordes* out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string bytes;
    bytes.resize(200);
    in.read(&bytes[0], 200);
    bytes.resize(size_t(in.gcount()));
    return le_recordes_de(bytes, out);
}

int anos_de(const entrada_recorde& e) { return std::atoi(e.anos.c_str()); }
