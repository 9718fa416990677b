// Redraws of the map and traffic ticks, once the game has warmed up, ask the allocator for
// nothing: every operator new of the test program is counted.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include "bench/test_city.h"
#include "game_fixture.h"

namespace {
std::atomic<long> g_news{0};
}

void* operator new(std::size_t n) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct RedrawAllocation : game_fixture {};

TEST_F(RedrawAllocation, WarmRedrawsAndTicksAllocateNothing) {
    const struct {
        int tam, quarto, w, h;
    } casos[] = {{40, -1, 1920, 1080}, {40, 2, 1000, 700}, {5, -1, 640, 480}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tam) + "x" + std::to_string(c.tam) + " view " + std::to_string(c.quarto));
        hl_resize_client(hmae, c.w, c.h);
        pump();
        cidade_de_exemplo(c.tam, true, c.quarto);
        para_trafego();
        // Warm: every picture decoded and stretched to this cell, the tables at their size.
        for (int i = 0; i < 8; ++i) {
            redesenha_mapa();
            pf_send_message(hmae, PF_TIMER, 1, 0);
            pf_pump_pending();
        }
        const long antes = g_news.load();
        redesenha_mapa();
        redesenha_bloco(1, 1);
        for (int i = 0; i < 6; ++i) {
            pf_send_message(hmae, PF_TIMER, 1, 0);
            pf_pump_pending();
        }
        redesenha_mapa();
        EXPECT_EQ(g_news.load() - antes, 0);
    }
}

}  // namespace
