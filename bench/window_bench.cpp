// The traffic in the real window: one tick of a 40 by 40 city's traffic shown under Qt, beside
// the same tick on the headless backend; and, with --wakeups, how often the real game's
// threads wake up while its traffic runs.
//   xvfb-run -a -s "-screen 0 1280x1024x24" tc_window_bench --benchmark_repetitions=5
//   xvfb-run -a -s "-screen 0 1280x1024x24" tc_window_bench --wakeups 10
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTimer>
#include <dirent.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include "platform/qt/qt_backend.h"
#include "test_city.h"

namespace fs = std::filesystem;

namespace {

int g_argc = 1;
char g_arg0[] = "tc_window_bench";
char* g_argv[] = {g_arg0, nullptr};
int g_client_w = 1280, g_client_h = 990;   // the Qt window's, once it was measured

// A working directory of our own for the whole run (records and sounds of the game in it).
void entra_no_diretorio() {
    static std::string dir;
    if (!dir.empty()) return;
    char tmpl[] = "/tmp/tc-window-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    for (const char* f : {"terrav40.rec", "ding.wav"})
        fs::copy_file(fs::path(TC_DATA_DIR) / "game" / f, fs::path(dir) / f, fs::copy_options::overwrite_existing);
    fs::current_path(dir);
    std::atexit([] {
        std::error_code ec;
        fs::current_path("/", ec);
        fs::remove_all(dir, ec);
    });
}

// The game started under Qt (the about box is closed with OK), a 40 by 40 city shown, its
// traffic stopped: the caller drives the ticks. False without a display.
bool jogo_qt() {
    entra_no_diretorio();
    if (!qt_install(g_argc, g_argv)) return false;
    city_state_reset();
    pf_set_picture_dir(std::string(TC_DATA_DIR) + "/pictures");
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [] {
        if (pf_window d = pf_modal_window()) pf_post_message(d, PF_COMMAND, 1, 0);
    });
    ok.start(50);
    if (!cria_janela_principal(1)) return false;
    ok.stop();
    // Until the maximized window has its size.
    for (int i = 0; i < 50; ++i) {
        pf_pump_pending();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    pf_rect r = pf_client_rect(hmae);
    g_client_w = r.width();
    g_client_h = r.height();
    cidade_de_exemplo(40, true, -1);
    para_trafego();
    QCoreApplication::processEvents();
    return true;
}

// One tick as the game's loop runs it: the timer message, then what Qt makes of the blocks
// it redrew (paint events, the flush to the window system).
__attribute__((noinline)) void tick_qt() {
    pf_send_message(hmae, PF_TIMER, 1, 0);
    pf_pump_pending();
    QCoreApplication::processEvents();
}

void BM_TrafficTickQtWindow(benchmark::State& state) {
    if (!jogo_qt()) {
        state.SkipWithError("no display");
        return;
    }
    for (int i = 0; i < 6; ++i) tick_qt();
    for (auto _ : state) tick_qt();
    qt_uninstall();
}
BENCHMARK(BM_TrafficTickQtWindow)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_TrafficTickHeadless(benchmark::State& state) {
    qt_uninstall();
    if (!inicia_jogo(g_client_w, g_client_h)) {
        state.SkipWithError("no main window");
        return;
    }
    cidade_de_exemplo(40, true, -1);
    para_trafego();
    for (auto _ : state) {
        pf_send_message(hmae, PF_TIMER, 1, 0);
        pf_pump_pending();
    }
}
BENCHMARK(BM_TrafficTickHeadless)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Context switches of every thread of this process so far (each one a wake-up or a
// preemption), and how many threads there are.
long trocas_de_contexto(int* threads) {
    long total = 0;
    *threads = 0;
    DIR* d = opendir("/proc/self/task");
    if (!d) return -1;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream st(std::string("/proc/self/task/") + e->d_name + "/status");
        std::string linha;
        while (std::getline(st, linha))
            if (linha.rfind("voluntary_ctxt_switches:", 0) == 0 || linha.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atol(linha.c_str() + linha.find(':') + 1);
        ++*threads;
    }
    closedir(d);
    return total;
}

// The real game's loop with its traffic timer for `segundos` seconds (after one to settle).
int conta_despertares(int segundos) {
    if (!jogo_qt()) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    reinicia_trafego();
    static long antes = 0, depois = 0;
    static int threads = 0;
    QTimer::singleShot(1000, [] { antes = trocas_de_contexto(&threads); });
    QTimer::singleShot(1000 + segundos * 1000, [] {
        depois = trocas_de_contexto(&threads);
        pf_post_quit(0);
    });
    laco_mensagens();
    std::printf("wake-ups per second with traffic running (40x40 city, %d threads): %.1f\n", threads,
                double(depois - antes) / segundos);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--wakeups") == 0) return conta_despertares(argc >= 3 ? std::atoi(argv[2]) : 10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
