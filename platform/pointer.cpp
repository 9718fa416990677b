// Pointer shapes: loaded from pictures with registered hot spots, plus the system's own.
#include <map>
#include "platform/backend.h"
#include "platform/draw.h"
#include "platform/internal.h"
#include "platform/pointer.h"

namespace {
struct pointer_data {
    int resource;   // > 0 a resource, < 0 a system pointer
    int hot_x, hot_y;
};
std::map<int, std::pair<int, int>> g_hot_spots;
std::map<pf_pointer, pointer_data> g_pointers;
pf_pointer g_next = 3;          // 1 and 2 are the system arrow and hourglass
pf_pointer g_current = 0;
}  // namespace

void pf_pointer_reset() {
    g_pointers.clear();
    g_next = 3;
    g_current = 0;
}

void pf_register_pointer(int resource, int hot_x, int hot_y) { g_hot_spots[resource] = {hot_x, hot_y}; }

pf_pointer pf_load_pointer(int resource) {
    auto it = g_hot_spots.find(resource);
    if (it == g_hot_spots.end()) return 0;
    pf_pointer h = g_next++;
    g_pointers[h] = pointer_data{resource, it->second.first, it->second.second};
    return h;
}

pf_pointer pf_system_pointer(int which) {
    return (which == PF_POINTER_ARROW || which == PF_POINTER_HOURGLASS) ? pf_pointer(which) : 0;
}

pf_pointer pf_set_pointer(pf_pointer p) {
    pf_pointer old = g_current;
    g_current = p;
    if (pf_backend_now()) pf_backend_now()->set_pointer(p);
    return old;
}

pf_pointer pf_current_pointer() { return g_current; }

void pf_destroy_pointer(pf_pointer p) {
    if (p <= 2) return;   // system pointers are shared
    if (p == g_current) return;   // never destroy the shape on screen
    g_pointers.erase(p);
}

int pf_pointer_resource(pf_pointer p) {
    if (p == 1 || p == 2) return -int(p);
    auto it = g_pointers.find(p);
    return it == g_pointers.end() ? 0 : it->second.resource;
}

bool pf_pointer_hot_spot(pf_pointer p, int* x, int* y) {
    auto it = g_pointers.find(p);
    if (it == g_pointers.end()) return false;
    *x = it->second.hot_x;
    *y = it->second.hot_y;
    return true;
}
