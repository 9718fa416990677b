// Read-back of the native widgets behind our windows, for the GUI tests and demos.
#pragma once
#include <cstdint>
#include "platform/types.h"

class QWidget;
class QMenuBar;

// The native top-level window of w (main window, pop-up or dialog), null when none.
QWidget* qt_frame_widget(pf_window w);
// The widget that shows w's framebuffer (the dialog or pop-up itself, the main window's centre).
QWidget* qt_client_widget(pf_window w);
// The menu bar of a top-level window, null when it has no menu.
QMenuBar* qt_menu_bar(pf_window w);
// The native control of dialog control `id` (the first one with that number).
QWidget* qt_control_widget(pf_window dlg, int id);

// Moves the backend's clock `ms` ahead at once, as if that time had passed: timers due meanwhile
// fire at the next turn of the loop (a test's minutes without waiting for them).
void qt_skip_clock(int64_t ms);
