// The portable linear congruential generator: next = next * 1103515245 + 12345.
#include "model/random.h"
#include <ctime>

namespace {
uint32_t g_next = 1;
bool g_fixed = false;
uint32_t g_fixed_seed = 0;
}  // namespace

void aleatorio_semente(uint32_t seed) { g_next = seed; }

int aleatorio() {
    g_next = g_next * 1103515245u + 12345u;
    // Takes bits 16 to 30, giving 0 to 32767; the low bits of such a generator repeat quickly.
    return int((g_next / 65536u) % 32768u);
}

// Scales the draw to 0 to n - 1 for positive n: 16384 with n = 10 gives 5.
int sorteio(int n) { return int((int32_t(aleatorio()) * int32_t(n)) / 32768); }

uint32_t semente_do_relogio() { return g_fixed ? g_fixed_seed : uint32_t(std::time(nullptr)); }

void fixa_semente(bool fixed, uint32_t seed) {
    g_fixed = fixed;
    g_fixed_seed = seed;
}
