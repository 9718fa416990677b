// The About box and the notice: a building and a house turning in a panel, every 100 ms.
#include "view/dialog_place.h"
#include "dialogs/about_box.h"
#include <algorithm>
#include <unordered_map>
#include <vector>
#include "dialogs/readme_window.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/messages.h"

namespace {

// The dialog's own timer that turns the pictures, and its period in milliseconds.
enum { TIMER_QUADROS = 1, PERIODO_QUADROS = 100 };

enum { QUADROS = PIC_FRAME_LAST - PIC_FRAME_FIRST + 1, LARGURA = 250, ALTURA = 200 };

// A frame as it was decoded, kept until the box closes: its colours and its pixels, row after
// row, as runs of one colour (a frame has a few dozen colours in long runs: a tenth of a byte a
// pixel instead of four). Each run is its length above 16 bits and its colour's number below. A
// frame that runs would not make smaller keeps its pixels as they are, in `cores`.
struct quadro {
    bool lido = false;
    int w = 0, h = 0;
    std::vector<uint32_t> cores;
    std::vector<uint32_t> trechos;
};
quadro g_quadros[QUADROS];
pf_picture g_tela;       // the frame on screen, made in memory from the one kept
bool g_leiame = false;   // the notice closed on its read-me button

enum : uint32_t { TRECHO_MAX = 0xFFFF, CORES_MAX = 0x10000 };

// The runs of px, each at most TRECHO_MAX long.
template <typename F>
void cada_trecho(const std::vector<uint32_t>& px, F f) {
    for (size_t i = 0; i < px.size();) {
        size_t n = 1;
        while (i + n < px.size() && n < TRECHO_MAX && px[i + n] == px[i]) ++n;
        f(px[i], uint32_t(n));
        i += n;
    }
}

// Decodes frame id once: its file's pixels are let go as soon as they are kept.
void le_quadro(quadro& q, int id) {
    q.lido = true;
    pf_picture p = pf_load_picture(id);
    const pf_image* img = pf_picture_image(p);
    if (img && img->w > 0 && img->h > 0) {
        q.w = img->w;
        q.h = img->h;
        size_t n = 0;
        cada_trecho(img->px, [&](uint32_t, uint32_t) { ++n; });
        // A frame has no more colours than runs: with fewer runs than half its pixels, the runs
        // and the colours take less than the pixels.
        bool demais = 2 * n >= img->px.size();
        if (!demais) {
            std::unordered_map<uint32_t, uint32_t> numero;
            q.trechos.reserve(n);
            cada_trecho(img->px, [&](uint32_t c, uint32_t len) {
                auto [it, nova] = numero.try_emplace(c, uint32_t(q.cores.size()));
                if (nova) {
                    if (q.cores.size() == CORES_MAX) demais = true;
                    q.cores.push_back(c);
                }
                q.trechos.push_back(len << 16 | (it->second & 0xFFFF));
            });
        }
        if (demais) {
            q.trechos = {};
            q.cores = img->px;
        } else {
            q.cores.shrink_to_fit();
        }
    }
    pf_delete_picture(p);
    pf_forget_picture(id);
}

void proximo_quadro(pf_window dlg, int x, int y) {
    fim = int16_t(fim + 1);
    if (fim == PIC_FRAME_LAST + 1) fim = PIC_FRAME_FIRST;
    quadro& q = g_quadros[fim - PIC_FRAME_FIRST];
    if (!q.lido) le_quadro(q, fim);
    if (q.cores.empty()) return;   // no such picture: the panel stays as it is
    const pf_image* tela = pf_picture_image(g_tela);
    if (!tela || tela->w != q.w || tela->h != q.h) {
        pf_delete_picture(g_tela);
        g_tela = pf_make_picture(q.w, q.h);
    }
    uint32_t* px = pf_picture_pixels(g_tela);
    if (q.trechos.empty()) {
        std::copy(q.cores.begin(), q.cores.end(), px);
    } else {
        for (uint32_t t : q.trechos) px = std::fill_n(px, t >> 16, q.cores[t & 0xFFFF]);
    }
    pf_dc dc = pf_get_dc(dlg);
    pf_dc mem = pf_create_memory_dc(dc);
    pf_select_picture(mem, g_tela);
    pf_copy(dc, x, y, LARGURA, ALTURA, mem, 0, 0, PF_OP_COPY);
    pf_delete_dc(mem);
    pf_release_dc(dlg, dc);
}

// Closing stops the animation and lets go of the frames; OK and Cancel also cut any sound
// that plays.
void fecha(pf_window dlg, bool para_som) {
    pf_kill_timer(dlg, TIMER_QUADROS);
    if (para_som) pf_stop_sound();
    for (quadro& q : g_quadros) q = quadro{};
    pf_delete_picture(g_tela);
    g_tela = 0;
    pf_end_dialog(dlg, ID_OK);
}

// Both dialogs share everything but their template, the panel's place and the read-me button.
bool procedimento(pf_window dlg, unsigned msg, uintptr_t word, int x, int y) {
    switch (msg) {
    case PF_INITDIALOG:
        centraliza(dlg);
        fim = PIC_FRAME_FIRST;
        pf_set_timer(dlg, TIMER_QUADROS, PERIODO_QUADROS);
        return true;
    case PF_TIMER:
        proximo_quadro(dlg, x, y);
        return true;
    case PF_COMMAND:
        switch (word) {
        case ID_OK:
        case ID_CANCEL:
            fecha(dlg, true);
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace

bool PROCDLGSOBRE(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    return procedimento(dlg, msg, word, 8, 34);
}

bool PROCDLGIMPINFO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    if (msg == PF_COMMAND && word == ID_README) {
        // The notice closes first; the read-me opens once it is gone.
        fecha(dlg, false);
        g_leiame = true;
        return true;
    }
    return procedimento(dlg, msg, word, 14, 14);
}

void mostra_sobre() {
    if (pf_dialog_box(DLG_ABOUT, hmae, PROCDLGSOBRE) == -1) erro_dialogo(hmae);
}

void mostra_aviso_importante() {
    g_leiame = false;
    if (pf_dialog_box(DLG_NOTICE, hmae, PROCDLGIMPINFO) == -1) erro_dialogo(hmae);
    if (g_leiame) {
        g_leiame = false;
        abre_leiame();
    }
}
