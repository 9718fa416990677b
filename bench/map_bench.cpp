// Whole 40 by 40 and 5 by 5 redraws at a 1920 by 1080 client area beside a plain fill of the
// same framebuffer and an ideal blit of the same tiles, and the road walk over a road that
// winds through all 1600 blocks.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>
#include "model/tile_catalogue.h"
#include "test_city.h"
#include "view/data_map.h"

namespace {

// The game started once; a city of `tam` blocks laid whenever another size is asked for.
bool prepara(int tam = 40) {
    static bool pronto = false;
    static int mostrada = 0;
    if (!pronto) {
        if (!inicia_jogo(1920, 1080)) return false;
        pronto = true;
    }
    if (mostrada != tam) {
        cidade_de_exemplo(tam, true, -1);
        para_trafego();
        mostrada = tam;
    }
    return true;
}

void BM_WholeMapRedraw40(benchmark::State& state) {
    if (!prepara()) {
        state.SkipWithError("no main window");
        return;
    }
    for (auto _ : state) {
        redesenha_mapa();   // erase to white, 39 + 39 grid lines, 1600 tiles, arrow and red mark
        benchmark::DoNotOptimize(pf_framebuffer(hmae)->px.data());
    }
    state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_WholeMapRedraw40)->Unit(benchmark::kMicrosecond);

// The same redraw with the "Linked to the entrance" data map over the tiles.
void BM_WholeMapRedraw40Overlay(benchmark::State& state) {
    if (!prepara()) {
        state.SkipWithError("no main window");
        return;
    }
    escolhe_mapa(MAPA_LIGADOS);
    for (auto _ : state) {
        redesenha_mapa();
        benchmark::DoNotOptimize(pf_framebuffer(hmae)->px.data());
    }
    escolhe_mapa(MAPA_NORMAL);
    state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_WholeMapRedraw40Overlay)->Unit(benchmark::kMicrosecond);

// The same window with 25 blocks of 382 by 214 pixels: the cost follows the pixels drawn.
void BM_WholeMapRedraw5(benchmark::State& state) {
    if (!prepara(5)) {
        state.SkipWithError("no main window");
        return;
    }
    for (auto _ : state) {
        redesenha_mapa();
        benchmark::DoNotOptimize(pf_framebuffer(hmae)->px.data());
    }
    state.SetItemsProcessed(state.iterations() * 25);
}
BENCHMARK(BM_WholeMapRedraw5)->Unit(benchmark::kMicrosecond);

void BM_PlainFillSameFramebuffer(benchmark::State& state) {
    if (!prepara()) {
        state.SkipWithError("no main window");
        return;
    }
    pf_rect todo = pf_client_rect(hmae);
    for (auto _ : state) {
        pf_dc dc = pf_get_dc(hmae);
        pf_fill_rect(dc, todo, PF_WHITE);
        pf_release_dc(hmae, dc);
        benchmark::DoNotOptimize(pf_framebuffer(hmae)->px.data());
    }
}
BENCHMARK(BM_PlainFillSameFramebuffer)->Unit(benchmark::kMicrosecond);

// The floor for a whole redraw: every distinct tile of the 40 by 40 city stretched once to the
// cell (nearest neighbour, as the game does), then only row copies into the same framebuffer,
// cell row by cell row. No grid, no erase, no lookups.
void BM_IdealTileBlit40(benchmark::State& state) {
    if (!prepara()) {
        state.SkipWithError("no main window");
        return;
    }
    const int cx = cxBloco, cy = cyBloco, w = cx - 2, h = cy - 2, n = lado_cidade();
    std::map<int, std::vector<uint32_t>> escalados;
    std::vector<const uint32_t*> celula(size_t(n) * size_t(n), nullptr);
    for (int v = 0; v < n; ++v)
        for (int u = 0; u < n; ++u) {
            const tile_info* t = tile_of(codigo_da_figura(u, v));
            if (!t || !t->picture) continue;
            auto it = escalados.find(t->picture);
            if (it == escalados.end()) {
                pf_picture p = pf_load_picture(t->picture);
                const pf_image* img = pf_picture_image(p);
                if (!img) continue;
                std::vector<uint32_t> px(size_t(w) * size_t(h));
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        px[size_t(y) * size_t(w) + size_t(x)] = img->at(x * img->w / w, y * img->h / h);
                pf_delete_picture(p);
                it = escalados.emplace(t->picture, std::move(px)).first;
            }
            celula[size_t(v) * size_t(n) + size_t(u)] = it->second.data();
        }
    // The benchmark writes the window's own pixels, as a redraw does.
    pf_image& fb = const_cast<pf_image&>(*pf_framebuffer(hmae));
    for (auto _ : state) {
        for (int v = 0; v < n; ++v)
            for (int y = 0; y < h; ++y) {
                uint32_t* linha = &fb.px[size_t(v * cy + 2 + y) * size_t(fb.w)];
                for (int u = 0; u < n; ++u)
                    if (const uint32_t* p = celula[size_t(v) * size_t(n) + size_t(u)])
                        std::memcpy(linha + u * cx + 2, p + size_t(y) * size_t(w), size_t(w) * sizeof(uint32_t));
            }
        benchmark::DoNotOptimize(fb.px.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_IdealTileBlit40)->Unit(benchmark::kMicrosecond);

// Every block a road: from (0, 0) the walk goes east along row 0, south at the east edge, west
// along row 1, and so on, one single path through all 1600 blocks.
void BM_RoadWalkWinding1600(benchmark::State& state) {
    TAMX = 40;
    for (int x = 0; x < GRADE; ++x)
        for (int y = 0; y < GRADE; ++y) matriz[x][y] = 101;
    estx = esty = 0;
    for (auto _ : state) {
        refaz_percurso();
        benchmark::DoNotOptimize(ult_ordem);
    }
    if (ult_ordem != 1600) state.SkipWithError("the walk did not reach every block");
    state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_RoadWalkWinding1600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
