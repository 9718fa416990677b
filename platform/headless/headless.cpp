// The in-memory backend: nothing is shown, everything is kept so it can be read back.
#include "platform/headless/headless.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <set>
#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/internal.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace {


// Stands in for a desktop: it records what the platform core reports as event lines and lists, and
// hands them back to the caller. The core calls the overrides, while the hl_ functions act as the
// player by calling pf_core_ functions or posting messages. They share the single instance in
// g_hl, so hl_install must run before hooks, answers or settings are given; until then the
// functions that need the instance do nothing or return an empty result. Time is a plain counter
// that only hl_set_clock and hl_advance move, and only forward.
struct headless_backend : pf_backend {
    hl_config cfg;
    int64_t clock = 0;
    std::function<bool()> idle;
    std::vector<std::string> events;
    std::function<void(const std::string&)> sink;
    std::deque<hl_box> boxes;        // open, innermost last
    std::deque<int> queued_answers;
    std::vector<std::string> documents;
    std::vector<std::string> announced;
    std::set<int> failing_dialogs;
    std::function<void(pf_pointer)> pointer_hook;
    bool viewer = true;
    bool session_over = false;

    // The line is stored before the sink hears it, so a sink that reads hl_events() finds it
    // already there.
    void event(const std::string& line) {
        events.push_back(line);
        if (sink) sink(line);
    }

    const char* name() const override { return "headless"; }
    int64_t now_ms() override { return clock; }

    // The timeout is ignored and the clock stands still here, so an idle hook that waits for a
    // timer has to move the clock itself. After the session has ended the hook is no longer asked.
    bool wait_events(int64_t) override {
        if (session_over) return false;
        if (idle && idle()) return true;
        return false;
    }

    int screen_width() override { return cfg.screen_w; }
    int screen_height() override { return cfg.screen_h; }
    void window_created(pf_window) override {}
    void window_destroyed(pf_window) override {}
    void window_shown(pf_window w, int mode) override {
        pf_win* win = pf_find(w);
        if (!win || win->is_dialog) return;
        // Only maximizing reports a size, the configured one (1000 by 700 by default); other modes
        // leave the client area as it was.
        if (mode == PF_SHOW_MAXIMIZED)
            pf_core_client_resized(w, cfg.client_w, cfg.client_h, PF_SIZE_MAXIMIZED);
    }
    void window_moved(pf_window) override {}
    void window_text_changed(pf_window) override {}
    void window_activated(pf_window) override {}
    void present(pf_window, const pf_rect&) override {}
    void menu_changed(pf_window) override {}
    void control_changed(pf_window, int) override {}
    bool dialog_can_open(int resource) override { return !failing_dialogs.count(resource); }
    void dialog_opened(pf_window dlg) override {
        event("dialog " + std::to_string(pf_dialog_resource_of(dlg)) + " " + hl_quote(pf_window_text(dlg)));
    }
    void dialog_closed(pf_window, int resource) override { event("closed " + std::to_string(resource)); }
    void set_pointer(pf_pointer p) override {
        if (pointer_hook) pointer_hook(p);
    }
    bool play_sound(const std::string& file) override {
        event("sound " + file);
        return true;
    }
    void stop_sound() override { event("sound stop"); }
    void sound_muted(const std::string& file) override { event("sound muted " + file); }
    void message_box_opened(int box, pf_window, const std::string& text, const std::string& caption,
                            unsigned flags) override {
        event("message " + hl_quote(caption) + " " + hl_quote(text) + ((flags & PF_MB_YESNO) ? " yesno" : " ok"));
        // The box must be on the stack before a queued answer is used, because hl_answer takes the
        // last one. The answer then reaches the core before this call returns.
        boxes.push_back(hl_box{box, text, caption, flags});
        if (!queued_answers.empty()) {
            int a = queued_answers.front();
            queued_answers.pop_front();
            hl_answer(a);
        }
    }
    // Kept apart from the events: a batch run prints nothing of them.
    void announce(pf_window, const std::string& text) override { announced.push_back(text); }
    bool open_document(const std::string& path) override {
        if (!viewer) return false;
        documents.push_back(path);
        event("open " + path);
        return true;
    }
};

// Owns the backend; the core is given only the raw pointer. Null until hl_install.
std::unique_ptr<headless_backend> g_hl;

}  // namespace

// Escaping line breaks keeps each quoted text on one event line. The four characters a, quote,
// newline, b come out as eight: "a\"\nb". Other control characters pass unchanged.
std::string hl_quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

void hl_install(const hl_config& cfg) {
    // Detaches the old backend before the assignment below destroys it, so the core never holds a
    // dangling pointer. Hooks, sink and queued answers go with the old instance and must be set
    // again.
    pf_set_backend(nullptr);
    pf_core_reset();
    g_hl = std::make_unique<headless_backend>();
    g_hl->cfg = cfg;
    pf_set_backend(g_hl.get());
}

int64_t hl_now() { return g_hl ? g_hl->clock : 0; }

void hl_set_clock(int64_t ms) {
    if (g_hl && ms > g_hl->clock) g_hl->clock = ms;
}

void hl_advance(int64_t ms) {
    if (!g_hl) return;
    // Fixed at the start. From clock 100 with ms 50 the target is 150: timers due at 120 and 145
    // are each handled at their own time, then the clock ends at 150.
    int64_t target = g_hl->clock + ms;
    pf_pump_pending();
    // Step from one due timer to the next, handling what each tick causes before the next.
    for (;;) {
        // A quit ends the stepping, yet the clock still reaches the target below.
        if (pf_quit_posted()) break;
        int64_t next = pf_next_timer_due();
        if (next < 0 || next > target) break;
        // An overdue timer is handled at the present time, without turning the clock back. The
        // loop counts on the pump to rearm or remove the due timer; otherwise the same one would
        // come up forever.
        if (next > g_hl->clock) g_hl->clock = next;
        pf_pump_pending();
    }
    // A handler may already have moved the clock past the target, so it is only ever raised.
    if (g_hl->clock < target) g_hl->clock = target;
    pf_pump_pending();
}

void hl_set_idle_hook(std::function<bool()> hook) {
    if (g_hl) g_hl->idle = std::move(hook);
}

const std::vector<std::string>& hl_events() {
    // Gives callers a valid empty list to refer to when no backend is installed. Otherwise the
    // reference points into the backend and dies with the next hl_install.
    static const std::vector<std::string> none;
    return g_hl ? g_hl->events : none;
}

void hl_clear_events() {
    if (g_hl) g_hl->events.clear();
}

void hl_set_event_sink(std::function<void(const std::string&)> sink) {
    if (g_hl) g_hl->sink = std::move(sink);
}

bool hl_box_pending(hl_box* out) {
    if (!g_hl || g_hl->boxes.empty()) return false;
    if (out) *out = g_hl->boxes.back();
    return true;
}

// A box is answered at once, but a dialog only gets a posted command, so it is still open on
// return until its messages are handled.
bool hl_take_ok(bool yes_no_too) {
    hl_box b;
    if (hl_box_pending(&b) && (yes_no_too || !(b.flags & PF_MB_YESNO))) {
        hl_answer(PF_ID_OK);
        return true;
    }
    if (pf_window d = pf_modal_window()) {
        pf_post_message(d, PF_COMMAND, PF_ID_OK, 0);
        return true;
    }
    return false;
}

void hl_answer(int answer) {
    if (!g_hl || g_hl->boxes.empty()) return;
    // Copied and removed before the core is told, so a box opened in consequence goes on a stack
    // that no longer holds this one.
    hl_box b = g_hl->boxes.back();
    g_hl->boxes.pop_back();
    // Any value but yes and no is logged as "ok"; the core still receives the value itself.
    const char* word = answer == PF_ID_YES ? "yes" : answer == PF_ID_NO ? "no" : "ok";
    g_hl->event(std::string("answer ") + word);
    pf_core_answer_box(b.id, answer);
}

// Serves only boxes opened later, oldest answer first; one already waiting is not touched.
void hl_queue_answer(int answer) {
    if (g_hl) g_hl->queued_answers.push_back(answer);
}

void hl_fail_dialog(int resource, bool fail) {
    if (!g_hl) return;
    if (fail)
        g_hl->failing_dialogs.insert(resource);
    else
        g_hl->failing_dialogs.erase(resource);
}

bool hl_type_text(pf_window dlg, int id, const std::string& text) {
    if (!pf_has_item(dlg, id)) return false;
    // The text changes before the notification is posted, so the dialog reads the new text when it
    // handles the message.
    pf_core_item_typed(dlg, id, text);
    pf_post_message(dlg, PF_COMMAND, uintptr_t(id), PF_NOTIFY_EDITCHANGE);
    return true;
}

bool hl_select(pf_window dlg, int id, int index, bool twice) {
    // With three items, indexes 0 to 2 pass; nothing is changed or posted for the rest.
    if (!pf_has_item(dlg, id) || index < 0 || index >= int(pf_list_items(dlg, id).size())) return false;
    pf_core_item_selected(dlg, id, index);
    pf_post_message(dlg, PF_COMMAND, uintptr_t(id), twice ? PF_NOTIFY_DBLCLK : PF_NOTIFY_SELCHANGE);
    return true;
}

bool hl_select(pf_window dlg, int id, const std::string& item, bool twice) {
    // A local copy, so both iterators belong to the same list. The match is on the whole text,
    // case included, and the first of equal items wins.
    const std::vector<std::string> items = pf_list_items(dlg, id);
    auto it = std::find(items.begin(), items.end(), item);
    return it != items.end() && hl_select(dlg, id, int(it - items.begin()), twice);
}

int64_t hl_next_timer_due() { return pf_next_timer_due(); }

void hl_set_pointer_hook(std::function<void(pf_pointer)> hook) {
    if (g_hl) g_hl->pointer_hook = std::move(hook);
}

void hl_resize_client(uint32_t window, int width, int height) {
    pf_core_client_resized(window, width, height, PF_SIZE_RESTORED);
}

void hl_minimize(uint32_t window) { pf_core_client_resized(window, 0, 0, PF_SIZE_MINIMIZED); }

const std::vector<std::string>& hl_opened_documents() {
    static const std::vector<std::string> none;
    return g_hl ? g_hl->documents : none;
}

const std::vector<std::string>& hl_announcements() {
    static const std::vector<std::string> none;
    return g_hl ? g_hl->announced : none;
}

void hl_set_viewer(bool available) {
    if (g_hl) g_hl->viewer = available;
}

void hl_tell_input(const pf_input& in) { pf_core_player_input(in); }

void hl_end_session() {
    if (!g_hl || g_hl->session_over) return;
    // Runs before the flag is set, so the idle hook still works if the session-end function waits
    // for input.
    pf_core_session_ending();
    g_hl->session_over = true;
}
