// Reading and rewriting the top-ten files. A field never runs past its slot, whatever the
// file holds, and a rewrite that fails leaves the old file as it was.
#include "records/records_file.h"
#include "persistence/rewrite.h"
#include <cstdlib>
#include <fstream>

namespace {

constexpr size_t kEntrada = 20;      // bytes of one entry
constexpr size_t kCampoNome = 15;    // name slot
constexpr size_t kCampoAnos = 5;     // years slot

// The text of a slot: up to its NUL, never past the slot, at most `keep` bytes.
std::string campo(const std::string& bytes, size_t at, size_t width, size_t keep) {
    std::string s = bytes.substr(at, width);
    size_t nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    if (s.size() > keep) s.resize(keep);
    return s;
}

void poe_campo(std::string* out, size_t at, size_t width, const std::string& text) {
    size_t n = text.size() < width - 1 ? text.size() : width - 1;
    out->replace(at, n, text, 0, n);   // the rest of the slot stays NUL
}

// A top-ten list: "terrav" digits ".rec".
bool nome_recordes(const std::string& base) {
    if (base.size() < 11 || base.compare(0, 6, "terrav") != 0 || base.compare(base.size() - 4, 4, ".rec") != 0)
        return false;
    for (size_t i = 6; i + 4 < base.size(); ++i)
        if (base[i] < '0' || base[i] > '9') return false;
    return true;
}

// What a rewrite of a list cut short leaves: a file of a list's name, no longer than a list.
[[maybe_unused]] const bool temporario_conhecido = conhece_sobra({nome_recordes, kTamanhoRecordes, ""});

}  // namespace

std::string arquivo_recordes(int tamx) { return "terrav" + std::to_string(tamx) + ".rec"; }

bool le_recordes_de(const std::string& bytes, lista_recordes* out) {
    if (bytes.size() < size_t(kTamanhoRecordes)) return false;
    lista_recordes l;
    for (size_t i = 0; i < 10; ++i) {
        l.e[i].nome = campo(bytes, i * kEntrada, kCampoNome, kMaxNome);
        l.e[i].anos = campo(bytes, i * kEntrada + kCampoNome, kCampoAnos, kMaxAnos);
    }
    *out = l;
    return true;
}

bool le_recordes(const std::string& file, lista_recordes* out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string bytes(size_t(kTamanhoRecordes), '\0');
    in.read(&bytes[0], kTamanhoRecordes);
    bytes.resize(size_t(in.gcount()));
    return le_recordes_de(bytes, out);
}

int anos_de(const entrada_recorde& e) { return std::atoi(e.anos.c_str()); }

std::string bytes_recordes(const lista_recordes& l) {
    std::string out(size_t(kTamanhoRecordes), '\0');
    for (size_t i = 0; i < 10; ++i) {
        poe_campo(&out, i * kEntrada, kCampoNome, corta_nome(l.e[i].nome));
        poe_campo(&out, i * kEntrada + kCampoNome, kCampoAnos, campo(l.e[i].anos, 0, kCampoAnos, kMaxAnos));
    }
    return out;
}

lista_recordes lista_limpa() {
    lista_recordes l;
    for (entrada_recorde& e : l.e) e = entrada_recorde{"NONONO", "0"};
    return l;
}

std::string corta_nome(const std::string& typed) {
    std::string s = typed.substr(0, typed.find('\0'));
    if (s.size() <= size_t(kMaxNome)) return s;
    size_t n = size_t(kMaxNome);
    // Back off over continuation bytes so that the cut falls between two characters.
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

std::string texto_anos(int anos) {
    if (anos < 0) anos = 0;
    if (anos > 9999) anos = 9999;
    return std::to_string(anos);
}

lista_recordes insere_recorde(const lista_recordes& l, const std::string& nome, int anos) {
    entrada_recorde t[11];
    for (int i = 0; i < 10; ++i) t[i] = l.e[i];
    t[10] = entrada_recorde{corta_nome(nome), texto_anos(anos)};
    for (int i = 0; i < 11; ++i)
        for (int j = i + 1; j < 11; ++j)
            if (anos_de(t[i]) < anos_de(t[j])) std::swap(t[i], t[j]);
    lista_recordes out;
    for (int i = 0; i < 10; ++i) out.e[i] = t[i];
    return out;
}

bool grava_recordes(const std::string& file, const lista_recordes& l) {
    // Like opening the list for writing: through a link to a shared list, and never over a
    // list the player made read-only.
    return regrava_no_lugar(file, bytes_recordes(l), false);
}
