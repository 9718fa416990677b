// Fuzzes the settings reader: whatever the bytes, the values are in range, and the file the game
// writes back reads as the very values it was written with, without a complaint, and writing it
// again changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "persistence/settings.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    ajustes padrao;
    padrao.autosave = size % 2 == 0;
    leitura_ajustes r = le_ajustes(bytes, true, padrao);
    check(r.valores.nivel <= 2);
    check(r.linhas.size() <= bytes.size() + 1);
    // The player's change: the other difficulty, the sound turned over.
    ajustes novo = r.valores;
    novo.nivel = uint8_t((novo.nivel + 1) % 3);
    novo.som = !novo.som;
    std::string texto = texto_ajustes(r.linhas, novo);
    leitura_ajustes de_novo = le_ajustes(texto, true, padrao);
    check(de_novo.aviso.empty());
    check(de_novo.valores == novo);
    check(texto_ajustes(de_novo.linhas, novo) == texto);
    return 0;
}
