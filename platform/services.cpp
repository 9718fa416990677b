// Sound, message boxes, the document viewer, the files' storage and the end of the session: thin calls into the
// backend.
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <map>
#include "platform/backend.h"
#include "platform/input_watch.h"
#include "platform/internal.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/session.h"
#include "platform/sound.h"
#include "platform/storage.h"

namespace {
int g_next_box = 1;
std::map<int, int> g_answers;   // box -> answer, once answered
void (*g_session_end)() = nullptr;
bool g_sound_on = true;
void (*g_input_watch)(const pf_input&) = nullptr;

const int kSinaisDoFim[] = {SIGTERM, SIGHUP, SIGINT};
volatile sig_atomic_t g_sinal = 0;   // the signal that asked for the end, 0 none yet
int g_tubo[2] = {-1, -1};            // written by the handler, so that a waiting loop wakes

// Only async-signal-safe calls: the loop does the work. A second signal ends at once.
void ao_sinal(int sinal) {
    if (g_sinal != 0) {
        std::signal(sinal, SIG_DFL);
        std::raise(sinal);
        return;
    }
    g_sinal = sinal;
    int e = errno;
    if (g_tubo[1] >= 0) (void)!::write(g_tubo[1], "s", 1);
    errno = e;
}
}  // namespace

bool pf_play_sound(const char* file) {
    pf_backend* b = pf_backend_now();
    if (!b || !file) return false;
    if (!g_sound_on) {
        b->sound_muted(file);
        return true;
    }
    return b->play_sound(file);
}

void pf_set_sound_on(bool on) { g_sound_on = on; }
bool pf_sound_on() { return g_sound_on; }

void pf_stop_sound() {
    if (pf_backend_now()) pf_backend_now()->stop_sound();
}

void pf_core_answer_box(int box, int answer) {
    g_answers[box] = answer;
    // An empty message wakes the loop that waits for the answer.
    pf_post_message(0, 0, 0, 0);
}

int pf_message_box(pf_window owner, const std::string& text, const std::string& caption, unsigned flags) {
    pf_backend* b = pf_backend_now();
    if (!b) return PF_ID_OK;
    int box = g_next_box++;
    b->message_box_opened(box, owner, text, caption, flags);
    while (!g_answers.count(box)) {
        if (!pf_pump_one()) break;
    }
    auto it = g_answers.find(box);
    int answer = it != g_answers.end() ? it->second : ((flags & PF_MB_YESNO) ? PF_ID_NO : PF_ID_OK);
    if (it != g_answers.end()) g_answers.erase(it);
    return answer;
}

bool pf_open_document(const std::string& path) { return pf_backend_now() && pf_backend_now()->open_document(path); }

bool pf_files_lasting() { return !pf_backend_now() || pf_backend_now()->files_lasting(); }

void pf_on_session_end(void (*fn)()) { g_session_end = fn; }

void pf_core_session_ending() {
    if (g_session_end) g_session_end();
}

void pf_watch_input(void (*fn)(const pf_input&)) { g_input_watch = fn; }

void pf_core_player_input(const pf_input& in) {
    if (g_input_watch) g_input_watch(in);
}

void pf_end_with_signals() {
    if (g_tubo[0] < 0 && ::pipe2(g_tubo, O_CLOEXEC | O_NONBLOCK) != 0) g_tubo[0] = g_tubo[1] = -1;
    struct sigaction sa {};
    sa.sa_handler = ao_sinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : kSinaisDoFim) ::sigaction(s, &sa, nullptr);
}

int pf_core_signal_fd() { return g_tubo[0]; }

void pf_core_signal_check() {
    int sinal = g_sinal;
    if (sinal == 0) return;
    pf_core_session_ending();   // a second signal from here on ends at once (ao_sinal)
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}
