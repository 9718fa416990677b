// The traffic in the real window: one tick of a 40 by 40 city's traffic shown under Qt, beside
// the same tick on the headless backend (and as it was drawn when the arrow and the mark went
// over every block), the same tick's rectangles put straight through the window's own X
// connection, the CPU of a tick in the game's own loop over a minute and of a bare sleep and
// wake-up of one thread (the floor of any such loop); with --wakeups, how
// often the real game's threads wake up while its traffic runs; with --peak-memory, the most
// memory the game held with the about box opened twice over the city (with TC_SMAPS_DIR=DIR,
// the process's map at each step in DIR, 1.smaps, 2.smaps...: what was resident, and whose).
//   xvfb-run -a -s "-screen 0 1280x1024x24" tc_window_bench --benchmark_repetitions=5
//   xvfb-run -a -s "-screen 0 1280x1024x24" tc_window_bench --wakeups 10
//   xvfb-run -a -s "-screen 0 1280x1024x24" tc_window_bench --peak-memory
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <dirent.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include "dialogs/about_box.h"
#include "tests/temporary_folder.h"
#include "platform/qt/qt_backend.h"
#include "qt_test_city.h"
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
    const std::string tmpl = make_temporary_folder("tc-window-bench");
    dir = tmpl;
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
    if (!cria_janela_qt()) return false;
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

// The same tick after the caches were emptied of it, as after the 750 ms the real loop sleeps
// between two ticks: 64 MB are written between ticks, outside the time measured.
void BM_TrafficTickQtWindowColdCaches(benchmark::State& state) {
    if (!jogo_qt()) {
        state.SkipWithError("no display");
        return;
    }
    std::vector<uint32_t> outra(size_t(16) << 20);
    for (int i = 0; i < 6; ++i) tick_qt();
    uint32_t k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < outra.size(); i += 16) outra[i] = ++k;
        benchmark::DoNotOptimize(outra.data());
        state.ResumeTiming();
        tick_qt();
    }
    qt_uninstall();
}
BENCHMARK(BM_TrafficTickQtWindowColdCaches)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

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

// The blocks a tick is going to redraw (the cars' previous places and the ship's), as the
// animation walks them: one count for the benchmark of the tick as it used to be drawn.
int blocos_do_tick() {
    auto na_janela = [](int x, int y) { return x >= 0 && x < 20 && y >= 0 && y < 20 && na_cidade(x, y); };
    int k = 0, i = 0;
    for (; i + perc_ordem < ult_ordem; i += 6)
        if (perc_ant != -1 && i + perc_ant < ult_ordem && na_janela(ordem[i + perc_ant].x, ordem[i + perc_ant].y))
            ++k;
    if (i >= 6 && perc_ant != -1 && i + perc_ant < ult_ordem && na_janela(ordem[i + perc_ant].x, ordem[i + perc_ant].y))
        ++k;
    if (tem_mar && navio_antx != -1 && na_janela(navio_antx, navio_posy)) ++k;
    return k;
}

// The same tick with the work it used to do: the entrance arrow and the red mark drawn again
// after every block it redrew.
void BM_TrafficTickHeadlessMarksAfterEveryBlock(benchmark::State& state) {
    qt_uninstall();
    if (!inicia_jogo(g_client_w, g_client_h)) {
        state.SkipWithError("no main window");
        return;
    }
    cidade_de_exemplo(40, true, -1);
    para_trafego();
    for (auto _ : state) {
        int blocos = blocos_do_tick();
        pf_send_message(hmae, PF_TIMER, 1, 0);
        pf_pump_pending();
        for (int i = 0; i < blocos; ++i) desenha_entrada_e_marca();
    }
}
BENCHMARK(BM_TrafficTickHeadlessMarksAfterEveryBlock)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The floor of showing a tick in the window: the rectangles that six ticks in a row changed
// (a whole turn of the cars' phase), each tick's sent as they are with xcb_put_image through
// Qt's own connection to the X server, then flushed once, as a tick's flush sends them.
void BM_XPutFloor(benchmark::State& state) {
    if (!jogo_qt()) {
        state.SkipWithError("no display");
        return;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWidget* janela = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (!janela || w->width() * w->height() > janela->width() * janela->height())) janela = w;
    if (!x11 || !janela) {
        qt_uninstall();
        state.SkipWithError("no X connection");
        return;
    }
    xcb_connection_t* c = x11->connection();
    const xcb_window_t alvo = xcb_window_t(janela->winId());
    const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, alvo, 0, nullptr);
    // Which pixels each of six ticks changed, block by block, as rectangles.
    const int cx = cxBloco, cy = cyBloco, n = lado_cidade();
    std::vector<std::vector<pf_rect>> ticks;
    for (int t = 0; t < 6; ++t) {
        std::vector<uint32_t> antes = pf_framebuffer(hmae)->px;
        tick_qt();
        const pf_image& fb = *pf_framebuffer(hmae);
        std::vector<pf_rect> mudou;
        for (int v = 0; v < n; ++v)
            for (int u = 0; u < n; ++u) {
                pf_rect r{u * cx + 1, v * cy + 1, (u + 1) * cx, (v + 1) * cy};
                bool diferente = false;
                for (int y = r.top; y < r.bottom && !diferente; ++y)
                    diferente = std::memcmp(&antes[size_t(y) * size_t(fb.w) + size_t(r.left)], &fb.px[size_t(y) * size_t(fb.w) + size_t(r.left)],
                                            size_t(r.width()) * sizeof(uint32_t)) != 0;
                if (diferente) mudou.push_back(r);
            }
        ticks.push_back(mudou);
    }
    std::vector<uint32_t> tira;
    size_t qual = 0, rects = 0;
    for (auto _ : state) {
        const pf_image& fb = *pf_framebuffer(hmae);
        for (const pf_rect& r : ticks[qual]) {
            tira.resize(size_t(r.width()) * size_t(r.height()));
            for (int y = r.top; y < r.bottom; ++y)
                std::memcpy(&tira[size_t(y - r.top) * size_t(r.width())], &fb.px[size_t(y) * size_t(fb.w) + size_t(r.left)],
                            size_t(r.width()) * sizeof(uint32_t));
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, alvo, gc, uint16_t(r.width()), uint16_t(r.height()),
                          int16_t(r.left), int16_t(r.top), 0, tela->root_depth, uint32_t(tira.size() * sizeof(uint32_t)),
                          reinterpret_cast<const uint8_t*>(tira.data()));
            ++rects;
        }
        xcb_flush(c);
        qual = (qual + 1) % ticks.size();
    }
    state.counters["rects_per_tick"] = double(rects) / double(state.iterations());
    xcb_free_gc(c, gc);
    xcb_flush(c);
    qt_uninstall();
}
BENCHMARK(BM_XPutFloor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

double cpu_do_processo() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The game's own loop with its traffic timer running over a 40 by 40 city for a minute (after
// a second to settle): the process's CPU, every thread, per traffic tick. The time reported is
// that CPU per tick.
void BM_TrafficTickRealLoop(benchmark::State& state) {
    if (!jogo_qt()) {
        state.SkipWithError("no display");
        return;
    }
    static double cpu_antes = 0, cpu_depois = 0;
    static int navio_antes = 0, navio_depois = 0, fase_antes = 0, fase_depois = 0;
    for (auto _ : state) {
        reinicia_trafego();
        QTimer::singleShot(1000, [] {
            cpu_antes = cpu_do_processo();
            navio_antes = navio_posx;
            fase_antes = perc_ordem;
        });
        QTimer::singleShot(61000, [] {
            cpu_depois = cpu_do_processo();
            navio_depois = navio_posx;
            fase_depois = perc_ordem;
            pf_post_quit(0);
        });
        laco_mensagens();
        // The ticks that ran: the ship moves one block west a tick (40 blocks round) and the
        // cars' phase one step (6 round), which tells any count below 120 apart.
        const int navio = ((navio_antes - navio_depois) % 40 + 40) % 40, fase = ((fase_depois - fase_antes) % 6 + 6) % 6;
        int ticks = 0;
        while (ticks < 120 && (ticks % 40 != navio || ticks % 6 != fase)) ++ticks;
        state.SetIterationTime((cpu_depois - cpu_antes) / std::max(ticks, 1));
        state.counters["ticks"] = ticks;
    }
    para_trafego();
    qt_uninstall();
}
BENCHMARK(BM_TrafficTickRealLoop)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1);

// The floor of any loop that sleeps between ticks: the CPU one thread pays to sleep 750 ms in
// poll() and wake up, doing nothing else (ten times; the time reported is per wake-up). On a
// virtual machine this alone can be several times a warm tick.
void BM_SleepWakeFloor(benchmark::State& state) {
    for (auto _ : state) {
        timespec a, b;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
        for (int i = 0; i < 10; ++i) poll(nullptr, 0, 750);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
        state.SetIterationTime((double(b.tv_sec - a.tv_sec) + double(b.tv_nsec - a.tv_nsec) * 1e-9) / 10);
    }
}
BENCHMARK(BM_SleepWakeFloor)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1)->Repetitions(1);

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

// A line of /proc/self/status in kB ("VmRSS:", "VmHWM:").
long status_kb(const char* campo) {
    std::ifstream st("/proc/self/status");
    std::string linha;
    while (std::getline(st, linha))
        if (linha.rfind(campo, 0) == 0) return std::atol(linha.c_str() + std::strlen(campo));
    return -1;
}

// The most resident memory seen at the steps below: the kernel's high-water mark is kept per
// thread and folded in late, so it can read less than a count taken while the box was open.
long g_pico_visto = 0;
void anota(const char* quando) {
    const long rss = status_kb("VmRSS:"), hwm = status_kb("VmHWM:");
    g_pico_visto = std::max({g_pico_visto, rss, hwm});
    std::fprintf(stderr, "%s: rss %ld kB, peak %ld kB\n", quando, rss, hwm);
    // TC_SMAPS_DIR=DIR keeps a copy of the process's map at each step, to see what is resident.
    static int passo = 0;
    if (const char* dir = std::getenv("TC_SMAPS_DIR")) {
        std::ifstream de("/proc/self/smaps");
        std::ofstream para(std::string(dir) + "/" + std::to_string(++passo) + ".smaps");
        para << de.rdbuf();
    }
}

// The most memory this process held (kB) once the game ran its traffic over a 40 by 40 city
// and the about box was opened over it twice, each time long enough to show all its frames.
int memoria_de_pico() {
    if (!jogo_qt()) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    anota("game up");
    reinicia_trafego();
    static int aberturas = 0;
    // Each opening closes itself with OK once its frames went round; the next opens 1 s later.
    static QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [] {
        if (pf_window d = pf_modal_window()) pf_post_message(d, PF_COMMAND, 1, 0);
    });
    std::function<void()> abre = [&abre] {
        if (aberturas++ == 2) {
            pf_post_quit(0);
            return;
        }
        ok.start(6000);
        QTimer::singleShot(5900, [] { anota("about box open"); });
        mostra_sobre();   // nested loop until OK
        ok.stop();
        anota("about box closed");
        QTimer::singleShot(1000, abre);
    };
    QTimer::singleShot(2000, abre);
    laco_mensagens();
    anota("end");
    std::printf("peak_kb=%ld\n", g_pico_visto);
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--wakeups") == 0) return conta_despertares(argc >= 3 ? std::atoi(argv[2]) : 10);
    if (argc >= 2 && std::strcmp(argv[1], "--peak-memory") == 0) return memoria_de_pico();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
