// The browser backend (Emscripten): windows are canvases and HTML elements of the page, the
// loop sleeps in the browser (Asyncify) until input or the next timer.
#pragma once
#include <functional>
#include <string>
#include "platform/types.h"

// Installs the browser backend; the page's script (page.js) must be loaded.
bool web_install(int& argc, char** argv);

// What the page's "Import a city file" and "Export the current city" do, given by the program
// (the platform knows no city): `import_city` is called with the path of the file the player
// chose, copied into the game folder, when no dialog is open; `export_city` returns the bytes
// of the city in play (empty: there is none).
struct web_city_files {
    std::function<void(const std::string& path)> import_city;
    std::function<std::string()> export_city;
};
void web_set_city_files(const web_city_files& f);

// For the benchmarks (bench/web_bench.js): a whole redraw of the map into its window's
// framebuffer, given by the program, which returns that window.
void web_set_map_redraw(const std::function<pf_window()>& redraw);

// Whether a rename into the stored folders and an fsync wait until the browser's storage has
// taken them (true but while the page goes away: the game is told its session ends without
// sleeping).
void web_renames_wait(bool wait);
