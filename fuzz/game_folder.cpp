/*
 * Keeps the installed files' names and bytes in one in-memory list, filled once and written out
 * again at each preparation, so refilling the private folder needs no second look at the installed
 * one.
 */
#include "fuzz/game_folder.h"
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::pair<std::string, std::string>> g_arquivos;

}  // namespace

void le_arquivos_do_jogo() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(TC_FUZZ_GAME_DIR, ec)) {
        std::string nome = e.path().filename().string();
        if (!e.is_regular_file() || e.path().extension() == ".wav") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        g_arquivos.emplace_back(nome, s.str());
    }
}

void prepara_pasta_do_jogo(const std::string& pasta) {
    // The names written below are relative, so a failed move returns before anything is removed or
    // lands elsewhere.
    if (::chdir(pasta.c_str()) != 0) return;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pasta, ec)) fs::remove_all(e.path(), ec);
    for (const auto& [nome, bytes] : g_arquivos) std::ofstream(nome, std::ios::binary) << bytes;
}
