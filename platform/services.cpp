// Sound, message boxes and the document viewer: thin calls into the backend.
#include <map>
#include "platform/backend.h"
#include "platform/input_watch.h"
#include "platform/internal.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/session.h"
#include "platform/sound.h"

namespace {
int g_next_box = 1;
std::map<int, int> g_answers;   // box -> answer, once answered
void (*g_session_end)() = nullptr;
bool g_sound_on = true;
void (*g_input_watch)(const pf_input&) = nullptr;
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

void pf_on_session_end(void (*fn)()) { g_session_end = fn; }

void pf_core_session_ending() {
    if (g_session_end) g_session_end();
}

void pf_watch_input(void (*fn)(const pf_input&)) { g_input_watch = fn; }

void pf_core_player_input(const pf_input& in) {
    if (g_input_watch) g_input_watch(in);
}
