// The in-memory backend: a virtual clock, scripted answers and read-back of all a player
// would see or hear. Used by tests, batch mode, benchmarks and fuzzing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/types.h"

struct hl_config {
    int screen_w = 1024, screen_h = 768;
    int client_w = 1000, client_h = 700;   // the maximized main window's client area
};

// TEXT as the event lines show it: in double quotes with C escapes.
std::string hl_quote(const std::string& text);

// Installs a fresh headless backend (and resets the platform state).
void hl_install(const hl_config& cfg = hl_config());

// The virtual clock moves only when told.
int64_t hl_now();
// Sets the clock (never backwards); nothing is handled.
void hl_set_clock(int64_t ms);
// Moves the clock `ms` milliseconds; every timer due fires in time order, each message handled.
void hl_advance(int64_t ms);

// Called when the loop has nothing to do (input is needed); return false when no input
// will ever come (the loop then gives up: a modal loop ends, the program quits).
void hl_set_idle_hook(std::function<bool()> hook);

// What was seen and heard, one line each, in the batch output forms
// ("sound ding.wav", "message \"CAPTION\" \"TEXT\" ok", "answer ok", "dialog 604 \"...\"", ...).
const std::vector<std::string>& hl_events();
void hl_clear_events();
// Also write every event line to this function as it happens (batch mode prints them).
void hl_set_event_sink(std::function<void(const std::string&)> sink);

// Message boxes waiting for an answer.
struct hl_box {
    int id;
    std::string text, caption;
    unsigned flags;
};
bool hl_box_pending(hl_box* out);
void hl_answer(int answer);           // PF_ID_OK, PF_ID_YES, PF_ID_NO
// Answers queued in advance for the next boxes; with none queued a box waits for the idle hook.
void hl_queue_answer(int answer);
// A player who takes OK, for an idle hook: answers the waiting box with OK (unless it asks yes
// or no and `yes_no_too` is false) or else ends the modal dialog with OK. False when there was
// nothing to take.
bool hl_take_ok(bool yes_no_too);

// Makes every later attempt to open dialog `resource` fail (or work again), as a window
// system short of resources would.
void hl_fail_dialog(int resource, bool fail = true);

// The player's hand inside a dialog, with the notification a real control would send.
// Types TEXT into control ID of DLG, replacing its text, and tells the dialog
// (PF_NOTIFY_EDITCHANGE). False, and nothing happens, when DLG has no control ID.
bool hl_type_text(pf_window dlg, int id, const std::string& text);
// Clicks (or, with `twice`, double-clicks) item INDEX of list or combo box ID of DLG: the
// selection moves there and the dialog is told (PF_NOTIFY_SELCHANGE or PF_NOTIFY_DBLCLK).
// False, and nothing happens, when there is no such control or item.
bool hl_select(pf_window dlg, int id, int index, bool twice = false);
// The same for the first item whose text is ITEM.
bool hl_select(pf_window dlg, int id, const std::string& item, bool twice = false);

// When the next timer is due on the virtual clock, -1 when none runs (a script's wait steps
// from one to the next).
int64_t hl_next_timer_due();

// Called with every pointer shape the game sets, at the moment it sets it (nullptr: none).
void hl_set_pointer_hook(std::function<void(pf_pointer)> hook);

// Window sizes.
void hl_resize_client(uint32_t window, int width, int height);
void hl_minimize(uint32_t window);

// The short texts the game gave assistive technology to say at once (platform/access.h), in order.
const std::vector<std::string>& hl_announcements();

// Documents opened with the viewer.
const std::vector<std::string>& hl_opened_documents();
// Whether a viewer can be started (it can unless told otherwise): without one, opening a
// document fails and prints nothing, as on a machine with no desktop viewer.
void hl_set_viewer(bool available);

// The player's input told as a desktop backend tells it before posting it
// (platform/input_watch.h): for tests of what hears it. The input itself is not posted.
struct pf_input;
void hl_tell_input(const pf_input& in);

// The desktop session ends: the game's session-end function runs, then no input can come
// any more, so the loops end as when the desktop closes the program.
void hl_end_session();
