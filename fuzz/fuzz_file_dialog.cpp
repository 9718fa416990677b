// Fuzzes the names typed into the city file dialog: any bytes typed into the name box, in
// the save or the load dialog, confirmed with OK, through the real game on the headless
// backend. Whatever the name, a save lands in the folder the dialog shows (never under the
// sample's names), the dialog ends, and the remembered names stay in their slots. Confined
// like the batch target: a name that led a save elsewhere could not write there.
#include <sys/stat.h>
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>
#include <string>
#include "fuzz/confine.h"
#include "fuzz/game_folder.h"
#include "model/city_state.h"
#include "persistence/file_dialog.h"
#include "persistence/history_file.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/headless/headless.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

std::string g_pasta;
std::string g_nome;     // what the player types
int g_passos = 0;       // idle moments of the dialog so far

// The player: takes every OK box; types the name and presses OK; if the dialog is still open
// (a refused name, a pattern), presses Cancel.
bool jogador() {
    hl_box b;
    if (hl_box_pending(&b) && !(b.flags & PF_MB_YESNO)) {
        hl_answer(PF_ID_OK);
        return true;
    }
    pf_window d = pf_modal_window();
    if (!d) return false;
    switch (g_passos++) {
    case 0:
        pf_set_item_text(d, ID_FILE_NAME, g_nome);
        pf_post_message(d, PF_COMMAND, ID_OK, 0);
        return true;
    case 1: pf_post_message(d, PF_COMMAND, ID_CANCEL, 0); return true;
    default: return false;
    }
}

bool inicia_jogo() {
    hl_install();
    city_state_reset();
    hl_set_idle_hook([] { return hl_take_ok(false); });
    return cria_janela_principal(1) != 0;
}

// The folder's files and their bytes.
std::map<std::string, std::string> conteudo() {
    std::map<std::string, std::string> m;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(g_pasta, ec)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        if (e.is_regular_file()) s << in.rdbuf();
        m[e.path().filename().string()] = e.is_regular_file() ? s.str() : std::string("(not a file)");
    }
    return m;
}

bool reservado(std::string n) {
    for (char& c : n)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return n == "abert.cid" || n == "sample.cid";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    le_arquivos_do_jogo();
    g_pasta = confina(pastas_do_fuzzer(argc, argv));
    prepara_pasta_do_jogo(g_pasta);
    pf_set_picture_dir(std::string(TC_FUZZ_GAME_DIR) + "/../pictures");
    if (!inicia_jogo()) std::abort();
    pf_pump_pending();
    pf_send_message(hmae, PF_COMMAND, CMD_CITY_5, 0);   // a city to save
    pf_pump_pending();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 300) return -1;
    bool salva = (data[0] & 1) != 0;
    g_nome.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    prepara_pasta_do_jogo(g_pasta);
    std::map<std::string, std::string> antes = conteudo();
    counter = uint8_t(data[0] >> 1) % 11;   // names remembered before this one
    hl_clear_events();
    g_passos = 0;
    hl_set_idle_hook(jogador);
    pf_send_message(hmae, PF_COMMAND, salva ? CMD_SAVE : CMD_LOAD, 0);
    pf_pump_pending();
    check(pf_modal_window() == 0);
    check(counter <= 10);
    for (int i = 0; i < counter; ++i) check(std::memchr(arquivos[i], '\0', sizeof arquivos[i]) != nullptr);
    // The sample's files are as they were; a load adds nothing; a save adds at most one
    // regular file straight in the folder, never under a sample's name, and its history
    // beside it.
    std::map<std::string, std::string> depois = conteudo();
    std::vector<std::string> novos;
    for (const auto& [nome, bytes] : depois) {
        auto antes_dele = antes.find(nome);
        if (antes_dele == antes.end()) {
            check(salva && !reservado(nome) && bytes != "(not a file)");
            novos.push_back(nome);
        } else if (reservado(nome)) {
            check(bytes == antes_dele->second);
        }
    }
    // Two new files are a city and its history.
    check(novos.size() <= 2);
    if (novos.size() == 2)
        check(arquivo_historia(novos[0]) == novos[1] || arquivo_historia(novos[1]) == novos[0]);
    for (const auto& [nome, bytes] : antes) check(depois.count(nome) == 1);
    return 0;
}
