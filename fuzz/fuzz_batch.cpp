// Fuzzes batch scripts: any text run as a script by the real game on the headless backend,
// in a fresh game folder. The target is confined: the file systems are read-only to it but
// for its private folder, whatever the script's file dialog browses to and saves.
// A script with an error ends the batch program (exit status 2); here the exit is linked
// to come back to the target instead (-Wl,--wrap=exit), as the end of that input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include "fuzz/confine.h"
#include "fuzz/game_folder.h"
#include "model/city_state.h"
#include "platform/headless/headless.h"
#include "shell/batch.h"

extern "C" [[noreturn]] void __real_exit(int);

namespace {

std::string g_pasta;
bool g_no_script = false;   // the game is running a script: its exit ends the input

struct fim_do_script {
    int status;
};

// Lines that only ask for time or memory the script language grants on purpose: a wait of
// more than a minute of play, a window of more than 4096 pixels. Such inputs are skipped.
bool so_demorado(const std::string& script) {
    std::istringstream in(script);
    std::string linha;
    while (std::getline(in, linha)) {
        std::istringstream w(linha);
        std::string cmd;
        w >> cmd;
        std::string a, b;
        w >> a >> b;
        auto grande = [](const std::string& n, size_t digitos, long limite) {
            if (n.size() > digitos) return true;
            return std::atol(n.c_str()) > limite;
        };
        if (cmd == "wait" && grande(a, 6, 60000)) return true;
        if (cmd == "resize" && (grande(a, 5, 4096) || grande(b, 5, 4096))) return true;
    }
    return false;
}

}  // namespace

extern "C" [[noreturn]] void __wrap_exit(int status) {
    if (g_no_script) {
        g_no_script = false;
        throw fim_do_script{status};
    }
    __real_exit(status);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    le_arquivos_do_jogo();
    g_pasta = confina(pastas_do_fuzzer(argc, argv));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return -1;
    std::string script(reinterpret_cast<const char*>(data), size);
    if (so_demorado(script)) return -1;
    prepara_pasta_do_jogo(g_pasta);
    city_state_reset();
    std::istringstream in(script);
    std::ostringstream out, err;
    int rc;
    g_no_script = true;
    try {
        rc = roda_script(in, out, err);
    } catch (const fim_do_script& fim) {
        rc = fim.status;
    }
    g_no_script = false;
    hl_set_idle_hook(nullptr);
    hl_set_event_sink(nullptr);
    // TC_FUZZ_ECHO=1 shows what the game printed (to see one input at work, with -runs).
    if (std::getenv("TC_FUZZ_ECHO")) std::fprintf(stderr, "%s%s[status %d]\n", out.str().c_str(), err.str().c_str(), rc);
    if (rc != 0 && rc != 2) std::abort();   // a script ends, or stops at an error
    return 0;
}
