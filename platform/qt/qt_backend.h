// The desktop backend of the platform layer: Qt 6 Widgets and Qt Multimedia.
#pragma once

// Creates the application object (once per process) and installs a fresh Qt backend,
// forgetting every window of a previous one. False when no display can be opened.
// argc and argv must live as long as the program (Qt keeps them).
bool qt_install(int& argc, char** argv);
// Closes every native window, stops and releases every sound and removes the backend (the
// application object stays).
void qt_uninstall();
// The end of the program: qt_uninstall, then the application object goes, so nothing of Qt's
// is still at work when the process ends. Called once, after the message loop returned.
void qt_shutdown();
