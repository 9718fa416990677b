// Screenshots of the real window: the game under Qt shows test cities of 5 by 5, 20 by 20 and
// 40 by 40 (bottom-right quarter chosen in the scroll window), and the whole screen is saved
// twice for each, 1.5 s apart, so that the cars and the ship are seen moving.
//   xvfb-run -a -s "-screen 0 1280x1024x24" tc_map_window_shots OUTPUT_DIR
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include "tests/temporary_folder.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "view/animation.h"
#include "shell/main_window.h"
#include "view/map_view.h"
#include "view/scroll_window.h"
#include "qt_test_city.h"
#include "test_city.h"

namespace fs = std::filesystem;

namespace {

std::string g_saida;
int g_passo = 0;
bool g_ok = true;

void foto(const char* nome) {
    QScreen* tela = QGuiApplication::primaryScreen();
    std::string arquivo = g_saida + "/" + nome + ".png";
    if (!tela || !tela->grabWindow(0).save(QString::fromStdString(arquivo))) {
        std::fprintf(stderr, "cannot write %s\n", arquivo.c_str());
        g_ok = false;
        return;
    }
    std::printf("%s\n", arquivo.c_str());
}

void mostra_cidade(int tam) {
    para_trafego();
    if (tam == 40) {
        cidade_de_exemplo(40, true, 1);
        cria_scroll();
        pf_update_window(hScroll);
        // The player picks the bottom-right square.
        pf_send_message(hScroll, PF_LBUTTONDOWN, 0, pf_pack(50, 50));
    } else {
        fecha_scroll();
        cidade_de_exemplo(tam, true, -1);
    }
}

// One step every 750 ms, on a timer of the program's own window, between the game's messages.
intptr_t PROCROTEIRO(pf_window w, unsigned msg, uintptr_t word, intptr_t lng) {
    if (msg != PF_TIMER) return pf_default_proc(w, msg, word, lng);
    switch (g_passo++) {
    case 0: mostra_cidade(5); break;
    case 3: foto("window_5x5_a"); break;
    case 5: foto("window_5x5_b"); break;
    case 6: mostra_cidade(20); break;
    case 9: foto("window_20x20_a"); break;
    case 11: foto("window_20x20_b"); break;
    case 12: mostra_cidade(40); break;
    case 15: foto("window_40x40_quarter4_a"); break;
    case 17: foto("window_40x40_quarter4_b"); break;
    case 18: pf_post_quit(0); break;
    default: break;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    g_saida = fs::absolute(argc > 1 ? argv[1] : ".").string();
    const std::string tmpl = make_temporary_folder("tc-shots");
    fs::path dir = tmpl;
    for (const char* f : {"terrav40.rec", "ding.wav"})
        fs::copy_file(fs::path(TC_DATA_DIR) / "game" / f, dir / f, fs::copy_options::overwrite_existing);
    fs::current_path(dir);
    if (!qt_install(argc, argv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    if (!cria_janela_qt(200)) return 1;
    pf_register_class(pf_class{"Roteiro", PROCROTEIRO, 0, 0, 0, PF_WHITE, 0});
    pf_window roteiro = pf_create_window("Roteiro", "", 0, 0, 0, 1, 1, 0, 0);
    pf_set_timer(roteiro, 1, 750);
    laco_mensagens();
    std::error_code ec;
    fs::current_path("/", ec);
    fs::remove_all(dir, ec);
    return g_ok ? 0 : 1;
}
