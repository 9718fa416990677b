// On the page the game's folders live in the page's memory and are copied to the browser's
// storage. A rename into one of them is the last step of every safe rewrite the game makes (a
// save, the records, the autosave's generations, the settings), so it is where a write is
// made to last: the rename returns once the storage has taken the folders, and fails as a full
// disk makes it fail on a desktop when the storage refuses them (the folders in memory are
// then back to what is stored). The program is linked with --wrap=rename.
//
// The toolchain's fsync stores the file's whole folder in the browser's storage and sleeps until
// it is stored (Asyncify); the program is linked with --wrap=fsync too.
//
// While the page goes away the game cannot wait for the storage (the page's handler waits for
// the game, which must not sleep): a rename then only renames, an fsync does nothing, and the
// page stores the folders itself and keeps a copy of the state folder behind (page.js, `ended`).
#include <emscripten.h>
#include <cerrno>
#include "platform/web/web_backend.h"

namespace {
bool g_renames_wait = true;
}  // namespace

void web_renames_wait(bool wait) { g_renames_wait = wait; }

// 0 once the folders are stored (at once for a path outside them), 1 when the storage is full,
// 2 when it refused them for another reason.
EM_JS(int, tc_js_store_renamed, (const char* to), {
    var path = UTF8ToString(to);
    return Asyncify.handleSleep(function(wakeUp) { TC.storeRenamed(path, wakeUp); });
});

extern "C" int __real_rename(const char* from, const char* to);

extern "C" int __wrap_rename(const char* from, const char* to) {
    if (__real_rename(from, to) != 0) return -1;
    if (!g_renames_wait) return 0;
    switch (tc_js_store_renamed(to)) {
    case 0: return 0;
    case 1: errno = ENOSPC; return -1;
    default: errno = EIO; return -1;
    }
}

extern "C" int __real_fsync(int fd);

extern "C" int __wrap_fsync(int fd) { return g_renames_wait ? __real_fsync(fd) : 0; }
