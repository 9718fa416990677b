// The file-creation mask of a program built with Emscripten: its C library starts with 0777,
// under which every file the game writes (cities, records) would get no permission at all.
// Under node it takes the real process's mask, in the browser the desktop's usual 022.
#include <emscripten.h>
#include <sys/stat.h>

EM_JS(int, tc_js_process_umask, (), {
    if (typeof process !== "undefined" && process.umask) return process.umask();
    return 18;   // 022
});

namespace {
struct umask_at_start {
    umask_at_start() { ::umask(mode_t(tc_js_process_umask())); }
} g_umask_at_start;
}  // namespace
