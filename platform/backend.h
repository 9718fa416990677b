// What a backend provides to the common platform code, and what it may call back.
// Only platform/ code includes this header.
#pragma once
#include <cstdint>
#include <string>
#include "platform/types.h"
#include "platform/window.h"

struct pf_backend {
    virtual ~pf_backend() = default;
    virtual const char* name() const = 0;

    // The clock in milliseconds (real or virtual).
    virtual int64_t now_ms() = 0;
    // Called by the loop when nothing is ready: wait for input until `deadline_ms` (-1 forever)
    // and turn what arrives into posted messages. Returns false when no input can ever come.
    virtual bool wait_events(int64_t deadline_ms) = 0;

    virtual int screen_width() = 0;
    virtual int screen_height() = 0;

    // Windows (top-level windows and dialogs). A backend that knows the real client size
    // reports it with pf_core_client_resized.
    virtual void window_created(pf_window w) = 0;
    virtual void window_destroyed(pf_window w) = 0;
    virtual void window_shown(pf_window w, int mode) = 0;
    virtual void window_moved(pf_window w) = 0;
    virtual void window_text_changed(pf_window w) = 0;
    virtual void window_activated(pf_window w) = 0;
    // Pixels of the framebuffer changed inside r.
    virtual void present(pf_window w, const pf_rect& r) = 0;
    // The game's work of one turn of the loop is done (its queue is empty, or the posted
    // messages were pumped): what it presented since the last turn may reach the screen now.
    virtual void turn_done() {}
    virtual void menu_changed(pf_window w) = 0;
    // A dialog's control changed its text, items, selection or focus.
    virtual void control_changed(pf_window dlg, int id) = 0;
    // False when the window system cannot make this dialog now (it is then reported to the game).
    virtual bool dialog_can_open(int /*resource*/) { return true; }
    // A modal dialog opened (after its initialisation) or closed.
    virtual void dialog_opened(pf_window dlg) = 0;
    virtual void dialog_closed(pf_window dlg, int resource) = 0;

    virtual void set_pointer(pf_pointer p) = 0;
    virtual bool play_sound(const std::string& file) = 0;
    virtual void stop_sound() = 0;
    // The game asked for a sound while the player's switch is off: nothing is played.
    virtual void sound_muted(const std::string& /*file*/) {}

    // Shows a message box; the answer comes back through pf_core_answer_box(box, answer).
    virtual void message_box_opened(int box, pf_window owner, const std::string& text,
                                    const std::string& caption, unsigned flags) = 0;
    virtual bool open_document(const std::string& path) = 0;
    // Stores the files written so far where they last (platform/storage.h); a backend whose
    // files are written through at once answers true.
    virtual bool files_lasting() { return true; }

    // Assistive technology (platform/access.h): w's table of cells changed shape or content,
    // its keyboard cell moved, or a short text is to be said now.
    virtual void grid_changed(pf_window /*w*/) {}
    virtual void grid_focus_moved(pf_window /*w*/) {}
    virtual void announce(pf_window /*w*/, const std::string& /*text*/) {}
};

void pf_set_backend(pf_backend* b);
pf_backend* pf_backend_now();

struct pf_input;

// Callbacks for backends.
// The player did something (platform/input_watch.h); told before it is posted to the game.
void pf_core_player_input(const pf_input& in);
void pf_core_client_resized(pf_window w, int width, int height, int size_kind);
void pf_core_answer_box(int box, int answer);
// The text of an edit or combo box typed by the player (no notification back to the backend).
void pf_core_item_typed(pf_window dlg, int id, const std::string& text);
// The player selected an item of a list box.
void pf_core_item_selected(pf_window dlg, int id, int index);
// The desktop session is ending: calls the game's session-end function (platform/session.h).
void pf_core_session_ending();
// The file a backend's wait must also wake on (readable once a signal of pf_end_with_signals
// came); -1 when none. The common loop does the rest each time it looks for a message.
int pf_core_signal_fd();
// Called by the common loop: when such a signal came, the game is told, then the program ends
// as the signal would have ended it.
void pf_core_signal_check();
// The earliest time a timer is due, -1 when none runs.
int64_t pf_next_timer_due();
// Forgets every window, timer, menu and picture (between tests).
void pf_core_reset();
