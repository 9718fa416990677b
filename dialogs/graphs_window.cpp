// The graphs window: the history's population, cash and popularity drawn with the raster,
// axes with year and value labels in its small font.
#include "dialogs/graphs_window.h"
#include <algorithm>
#include <cmath>
#include "model/city_history.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/game_text.h"
#include "view/messages.h"
#include "view/text_format.h"

namespace {

int g_grafico = GRAFICO_POPULACAO;

// A desktop moves the keyboard between the switch's buttons with the arrow keys itself, and
// says so only through the focus: the window looks at it this often.
enum { TIMER_FOCO = 1, PERIODO_FOCO = 100 };

const int kBotoes[GRAFICOS] = {ID_GRAPH_POPULATION, ID_GRAPH_CASH, ID_GRAPH_POPULARITY};
const pf_color kCores[GRAFICOS] = {pf_rgb(0, 64, 192), pf_rgb(0, 128, 0), pf_rgb(192, 0, 0)};
const char* const kTitulos[GRAFICOS] = {N_("POPULATION"), N_("CASH D$"), N_("POPULARITY %")};

// The panel's place in the window's client area, in pixels, and the plot inside it, leaving
// room for the value labels at the left and the years below.
pf_rect area_do_painel() {
    const pf_dialog_template* t = pf_dialog_resource(DLG_GRAPHS);
    for (const pf_control_template& c : t->controls)
        if (c.id == ID_GRAPH_PANEL)
            return pf_rect{pf_du_x(c.x), pf_du_y(c.y), pf_du_x(c.x + c.w), pf_du_y(c.y + c.h)};
    return pf_rect{};
}

// A step of 1, 2 or 5 times a power of ten that cuts `faixa` into at most five parts.
double passo_para(double faixa) {
    if (faixa <= 0) return 1;
    const double bruto = faixa / 5, dez = std::pow(10.0, std::floor(std::log10(bruto)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * dez >= bruto) return m * dez;
    return 10 * dez;
}

std::string rotulo(double v) { return texto_formatado("%.0f", v); }

void desenha(pf_window dlg, pf_dc dc) {
    const pf_rect p = area_do_painel();
    pf_fill_rect(dc, pf_rect{p.left + 2, p.top + 2, p.right - 2, p.bottom - 2}, PF_WHITE);
    const int esq = p.left + 52, dir = p.right - 12, topo = p.top + 18, base = p.bottom - 18;
    desenha_texto(dc, p.left + 6, p.top + 6, pf_tr(kTitulos[g_grafico]), kCores[g_grafico], 1);
    const std::vector<ponto_grafico> pts = pontos_do_grafico(g_grafico);

    // The values' range, from 0 (popularity always 0 to 100), in whole steps.
    double lo = 0, hi = g_grafico == GRAFICO_POPULARIDADE ? 100 : 1;
    for (const ponto_grafico& q : pts) {
        lo = std::min(lo, q.valor);
        hi = std::max(hi, q.valor);
    }
    const double passo = passo_para(hi - lo);
    lo = std::floor(lo / passo) * passo;
    hi = std::ceil(hi / passo) * passo;
    if (hi <= lo) hi = lo + passo;
    auto y_de = [&](double v) { return base - int(std::lround((v - lo) / (hi - lo) * (base - topo))); };

    // Value lines and labels; the axes.
    for (double v = lo; v <= hi + passo / 2; v += passo) {
        const int y = y_de(v);
        pf_fill_rect(dc, pf_rect{esq, y, dir, y + 1}, pf_rgb(208, 208, 208));
        const std::string r = rotulo(v);
        desenha_texto(dc, esq - 4 - largura_texto(r, 1), y - 3, r, PF_BLACK, 1);
    }
    pf_fill_rect(dc, pf_rect{esq, topo, esq + 1, base + 1}, PF_BLACK);
    pf_fill_rect(dc, pf_rect{esq, base, dir, base + 1}, PF_BLACK);

    if (pts.empty()) {
        desenha_texto(dc, esq + 12, (topo + base) / 2 - 4, pf_tr(N_("NO YEAR HAS ENDED YET")), PF_BLACK, 1);
        return;
    }
    // The years: the first and the last at the ends of the axis, at most eight labels.
    const int a0 = pts.front().ano, a1 = pts.back().ano;
    auto x_de = [&](int a) {
        return a1 == a0 ? (esq + dir) / 2 : esq + 8 + int(std::lround(double(a - a0) / (a1 - a0) * (dir - esq - 16)));
    };
    const int cada = std::max(1, (a1 - a0 + 8) / 8);
    for (int a = a0; a <= a1; a += cada) {
        const std::string r = std::to_string(a);
        desenha_texto(dc, x_de(a) - largura_texto(r, 1) / 2, base + 5, r, PF_BLACK, 1);
        pf_fill_rect(dc, pf_rect{x_de(a), base, x_de(a) + 1, base + 3}, PF_BLACK);
    }
    pf_pen pen = pf_create_pen(2, kCores[g_grafico]);
    pf_pen antiga = pf_select_pen(dc, pen);
    for (size_t i = 0; i < pts.size(); ++i) {
        const int x = x_de(pts[i].ano), y = y_de(pts[i].valor);
        if (i == 0) pf_move_to(dc, x, y);
        else pf_line_to(dc, x, y);
    }
    pf_select_pen(dc, antiga);
    pf_delete_pen(pen);
    for (const ponto_grafico& q : pts) {
        const int x = x_de(q.ano), y = y_de(q.valor);
        pf_fill_rect(dc, pf_rect{x - 2, y - 2, x + 2, y + 2}, kCores[g_grafico]);
    }
    (void)dlg;
}

void mostra(pf_window dlg, int g) {
    g_grafico = (g + GRAFICOS) % GRAFICOS;
    for (int i = 0; i < GRAFICOS; ++i) pf_set_item_pressed(dlg, kBotoes[i], i == g_grafico);
    // The keyboard stays on the panel's button, so that the arrows go on from there.
    if (pf_focus_item(dlg) != kBotoes[g_grafico]) pf_set_focus_item(dlg, kBotoes[g_grafico]);
    pf_set_item_text(dlg, ID_GRAPH_STATUS, status_dos_graficos());
    pf_invalidate(dlg, nullptr, true);
    pf_update_window(dlg);
}

}  // namespace

int grafico_mostrado() { return g_grafico; }

std::vector<ponto_grafico> pontos_do_grafico(int g) {
    std::vector<ponto_grafico> pts;
    for (const ano_historia& a : historia())
        pts.push_back({a.ano, g == GRAFICO_POPULACAO ? double(a.populacao)
                              : g == GRAFICO_DINHEIRO ? a.dinheiro
                                                      : a.popularidade});
    return pts;
}

std::string status_dos_graficos() {
    if (!historia_nota().empty()) return historia_nota();
    const std::vector<ano_historia>& h = historia();
    if (h.empty()) return pf_tr(N_("No year has ended yet."));
    return pf_trf(N_("Years %1 to %2"), {std::to_string(h.front().ano), std::to_string(h.back().ano)});
}

bool PROCDLGGRAFICOS(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    switch (msg) {
    case PF_INITDIALOG:
        mostra(dlg, g_grafico);
        pf_set_timer(dlg, TIMER_FOCO, PERIODO_FOCO);
        return false;
    case PF_TIMER:
        for (int i = 0; i < GRAFICOS; ++i)
            if (pf_focus_item(dlg) == kBotoes[i] && i != g_grafico) mostra(dlg, i);
        return true;
    case PF_PAINT: {
        pf_rect r;
        pf_dc dc = pf_begin_paint(dlg, &r);
        desenha(dlg, dc);
        pf_end_paint(dlg, dc);
        return true;
    }
    case PF_KEYDOWN:
        // The arrow keys switch the panel, as its buttons do.
        if (word == PF_KEY_LEFT || word == PF_KEY_UP) mostra(dlg, g_grafico - 1);
        else if (word == PF_KEY_RIGHT || word == PF_KEY_DOWN) mostra(dlg, g_grafico + 1);
        else return false;
        return true;
    case PF_COMMAND:
        for (int i = 0; i < GRAFICOS; ++i)
            if (int(word) == kBotoes[i]) {
                mostra(dlg, i);
                return true;
            }
        if (word == ID_OK || word == ID_CANCEL) {
            fecha_graficos();
            return true;
        }
        return false;
    case PF_DESTROY:
        pf_kill_timer(dlg, TIMER_FOCO);
        if (hGraficos == dlg) hGraficos = 0;
        return false;
    }
    return false;
}

void abre_graficos() {
    if (hGraficos) {
        pf_set_active(hGraficos);
        return;
    }
    historia_seguida_por(atualiza_graficos);   // it draws again at each change of the history
    hGraficos = pf_create_dialog(DLG_GRAPHS, hmae, PROCDLGGRAFICOS);
    if (!hGraficos) erro_dialogo(hmae);
}

void fecha_graficos() {
    if (!hGraficos) return;
    pf_window g = hGraficos;
    hGraficos = 0;
    pf_destroy_window(g);
}

void atualiza_graficos() {
    if (hGraficos) mostra(hGraficos, g_grafico);
}
