// The data maps: which blocks each map tints and how, the View items and the legend strip.
#include "view/data_map.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/game_text.h"
#include "view/map_view.h"
#include "view/text_format.h"
#include "view/view_geometry.h"

namespace {

// A light tint keeps the picture readable; the strongest marks what changes at the next
// year's end.
enum { PESO = 2, PESO_FORTE = 3 };   // quarters of the colour

// The tiles' tints and the legend's swatches both take their colours from these constants, so
// changing one here changes the map and its key together.
constexpr pf_color AZUL = pf_rgb(0, 176, 255), VERDE = pf_rgb(0, 160, 0), VERMELHO = pf_rgb(224, 0, 0), AMARELO = pf_rgb(255, 216, 0),
                   LARANJA = pf_rgb(255, 128, 0);

// The yearly tax classes, up to (not including) each limit in D$, the last one open.
const double kLimitesImposto[] = {2.0, 5.0, 10.0, 20.0};
// One colour more than there are limits: the fifth is for the open class from D$ 20 up. A new
// limit needs a new colour here, or the last class would read past the end.
const pf_color kCoresImposto[] = {pf_rgb(255, 240, 128), pf_rgb(255, 192, 64), LARANJA, pf_rgb(224, 64, 0),
                                  pf_rgb(160, 0, 0)};
// Floors: up to 5, 6 to 8, 9 or more (the three pictures of a residential building).
const pf_color kCoresAndares[] = {pf_rgb(128, 192, 255), pf_rgb(32, 96, 255), pf_rgb(0, 0, 160)};

// Indexed by the MAPA_* values, so the order must follow that enum.
const int kComandos[MAPAS] = {CMD_VIEW_PLAIN, CMD_VIEW_LINKED, CMD_VIEW_POWER,
                              CMD_VIEW_TAXES, CMD_VIEW_LIFE,   CMD_VIEW_FLOORS};

// A lot or anything built (roads included): what the walk and the power lines serve.
bool servido(int code) {
    return tile_has(code, TILE_BUILT) || code == TILE_RESIDENTIAL_LOT || code == TILE_COMMERCIAL_LOT;
}

// Looks only at the four blocks that share a side with (x, y), not at the block itself or the
// diagonals. The city check comes first because a block on the border has neighbours outside the
// grid.
bool energia_perto(int x, int y) {
    const int viz[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : viz) {
        int a = x + d[0], b = y + d[1];
        if (na_cidade(a, b) && is_powered_road(matriz[a][b])) return true;
    }
    return false;
}

// Zero stands for "pays nothing", and the tax map leaves such a block untinted.
double imposto(int x, int y) {
    if (!tile_has(matriz[x][y], TILE_PAYS_TAXES) && matriz[x][y] != TILE_PORT_UNIT) return 0.0;
    // Only a port unit's share needs the commerce of the whole city.
    return imposto_do_bloco(x, y, matriz[x][y] == TILE_PORT_UNIT ? conta_blocos(TILE_COMMERCE) : 0);
}

// The class is the number of limits that v has reached. 5.0 is not below 2 or 5 but is below 10,
// so it gives 2; 25.0 passes all four limits and gives 4, the open class.
int classe_imposto(double v) {
    int i = 0;
    for (double limite : kLimitesImposto) {
        if (v < limite) return i;
        ++i;
    }
    return i;
}

void marca_itens() {
    if (!hmae) return;
    pf_menu m = pf_get_menu(hmae);
    for (int i = 0; i < MAPAS; ++i) pf_check_menu_item(m, kComandos[i], i == mapa_dados);
    pf_draw_menu_bar(hmae);   // the desktop's menu shows the marks once told
}

// Reads the main window's size, so callers make sure that hmae is set first.
int escala_legenda() {
    return pf_client_rect(hmae).width() >= 800 ? 2 : 1;
}

}  // namespace

// The -1 for a command that shows no map is refused by escolhe_mapa, so such a command leaves the
// current map as it is.
int mapa_do_comando(int comando) {
    for (int i = 0; i < MAPAS; ++i)
        if (kComandos[i] == comando) return i;
    return -1;
}

int comando_do_mapa(int mapa) { return mapa >= 0 && mapa < MAPAS ? kComandos[mapa] : 0; }

// The new map is stored before the redraw, since the tint of each block is worked out from
// mapa_dados. While no city is shown (blocox is -2) only the choice and its menu mark change.
void escolhe_mapa(int m) {
    if (m < 0 || m >= MAPAS) return;
    mapa_dados = int16_t(m);
    marca_itens();
    if (hmae && blocox != -2) redesenha_mapa();
}

void escolhe_mapa_do_comando(int comando) { escolhe_mapa(mapa_do_comando(comando)); }

void proximo_mapa() { escolhe_mapa((mapa_dados + 1) % MAPAS); }

void mapa_volta_ao_normal() {
    mapa_dados = MAPA_NORMAL;
    marca_itens();
}

// The result must be checked before the colour is used: on false *cor is left untouched, though
// *peso may already have been set.
bool tinta_do_bloco(int x, int y, pf_color* cor, int* peso) {
    if (!na_cidade(x, y)) return false;
    const int code = matriz[x][y];
    *peso = PESO;
    switch (mapa_dados) {
    case MAPA_LIGADOS:
        // The link is tested first, so red is left for lots and built blocks that the walk did not
        // reach; bare ground stays plain.
        if (estrada[x][y]) *cor = AZUL;
        else if (servido(code)) *cor = VERMELHO;
        else return false;
        return true;
    case MAPA_ENERGIA:
        // A road with power lines is yellow itself. A lot or built block is red only when none of
        // its four neighbours is such a road, and one with power near keeps its plain picture.
        if (is_powered_road(code)) *cor = AMARELO;
        else if (servido(code) && !energia_perto(x, y)) *cor = VERMELHO;
        else return false;
        return true;
    case MAPA_IMPOSTOS: {
        const double v = imposto(x, y);
        if (v <= 0.0) return false;
        *cor = kCoresImposto[classe_imposto(v)];
        return true;
    }
    case MAPA_VIDA: {
        if (!tile_has(code, TILE_AGES)) return false;
        // A block whose life is spent or has one year left decays at the next year's end.
        const int vida = vida_util[x][y];
        // The limits here match the legend's entries: 3 years is still orange, 9 still yellow, and
        // 10 is the first green. Change both together.
        if (vida <= 1) {
            *cor = VERMELHO;
            *peso = PESO_FORTE;
        } else {
            *cor = vida <= 3 ? LARANJA : vida <= 9 ? AMARELO : VERDE;
        }
        return true;
    }
    case MAPA_ANDARES: {
        if (code != TILE_RESIDENTIAL_BUILDING && code != TILE_OFFICE_BUILDING) return false;
        const int n = andares[x][y];
        *cor = kCoresAndares[n < 6 ? 0 : n <= 8 ? 1 : 2];
        return true;
    }
    default:
        return false;
    }
}

// The tint is set on every call, with weight 0 for a plain block; otherwise the colour of the
// block before would stay on dc and spill onto this one. The weight is put back to 0 because
// tinta_do_bloco can fill it in and still return false.
void tinta_da_copia(pf_dc dc, int x, int y) {
    pf_color cor = 0;
    int peso = 0;
    if (mapa_dados == MAPA_NORMAL || !tinta_do_bloco(x, y, &cor, &peso)) peso = 0;
    pf_set_copy_tint(dc, cor, peso);
}

std::string titulo_legenda(int m) {
    switch (m) {
    case MAPA_LIGADOS: return pf_tr(N_("Entrance:"));
    case MAPA_ENERGIA: return pf_tr(N_("Power:"));
    case MAPA_IMPOSTOS: return pf_tr(N_("Tax a year:"));
    case MAPA_VIDA: return pf_tr(N_("Years left:"));
    case MAPA_ANDARES: return pf_tr(N_("Floors:"));
    default: return "";
    }
}

std::vector<item_legenda> legenda(int m) {
    switch (m) {
    case MAPA_LIGADOS: return {{AZUL, PESO, pf_tr(N_("linked"))}, {VERMELHO, PESO, pf_tr(N_("not linked"))}};
    case MAPA_ENERGIA: return {{AMARELO, PESO, pf_tr(N_("power line"))}, {VERMELHO, PESO, pf_tr(N_("none near"))}};
    case MAPA_IMPOSTOS: {
        std::vector<item_legenda> l;
        double de = 0.0;
        // Each class starts where the one before ended, giving "D$0-2", "D$2-5", "D$5-10" and
        // "D$10-20"; the line after the loop adds "D$20+" in the last colour.
        for (size_t i = 0; i < std::size(kLimitesImposto); ++i) {
            l.push_back({kCoresImposto[i], PESO,
                         texto_formatado("D$%g-%g", de, kLimitesImposto[i])});
            de = kLimitesImposto[i];
        }
        l.push_back({kCoresImposto[std::size(kLimitesImposto)], PESO, texto_formatado("D$%g+", de)});
        return l;
    }
    case MAPA_VIDA:
        return {{VERMELHO, PESO_FORTE, pf_tr(N_("ends next year"))}, {LARANJA, PESO, "2-3"}, {AMARELO, PESO, "4-9"},
                {VERDE, PESO, "10+"}};
    case MAPA_ANDARES: return {{kCoresAndares[0], PESO, "1-5"}, {kCoresAndares[1], PESO, "6-8"}, {kCoresAndares[2], PESO, "9+"}};
    default: return {};
    }
}

namespace {

// The strip's layout, in units of the font's pixel: a margin, the title, then for each entry
// a swatch and its text.
enum { MARGEM = 2, AMOSTRA = 7, ESPACO = 3 };

// Adds up the same steps that desenha_legenda takes along x, so the two must change together or
// the text will overrun the strip. At scale 1 an entry takes 3 + 7 + 2 = 12 pixels plus its text.
int largura_legenda(int m, int s) {
    int w = MARGEM * s + largura_texto(titulo_legenda(m), s);
    for (const item_legenda& i : legenda(m))
        w += ESPACO * s + AMOSTRA * s + s * 2 + largura_texto(i.texto, s);
    return w + MARGEM * s;
}

}  // namespace

pf_rect retangulo_legenda() {
    if (mapa_dados == MAPA_NORMAL || !hmae) return pf_rect{};
    const int s = escala_legenda();
    const pf_rect c = pf_client_rect(hmae);
    // 7 font rows, one spare row and two margins of 2 make 12 pixels at scale 1 and 24 at scale 2.
    const int h = ((LINHAS_DA_FONTE + 1) + 2 * MARGEM) * s;
    return pf_rect{0, c.height() - h, largura_legenda(mapa_dados, s), c.height()};
}

void desenha_legenda(const pf_rect& redesenhado) {
    const pf_rect r = retangulo_legenda();
    if (r.empty()) return;
    // The overlap only decides whether to draw; once touched, the strip is painted whole.
    const pf_rect toca{std::max(r.left, redesenhado.left), std::max(r.top, redesenhado.top),
                       std::min(r.right, redesenhado.right), std::min(r.bottom, redesenhado.bottom)};
    if (toca.empty()) return;
    const int s = escala_legenda();
    pf_dc dc = pf_get_dc(hmae);
    // The white fill starts one pixel lower and ends one pixel short on the right, which leaves a
    // black line along the two edges that face the map.
    pf_fill_rect(dc, r, PF_BLACK);
    pf_fill_rect(dc, pf_rect{r.left, r.top + 1, r.right - 1, r.bottom}, PF_WHITE);
    const int y = r.top + MARGEM * s;
    int x = r.left + MARGEM * s;
    x += desenha_texto(dc, x, y, titulo_legenda(mapa_dados), PF_BLACK, s);
    for (const item_legenda& i : legenda(mapa_dados)) {
        x += ESPACO * s;
        pf_fill_rect(dc, pf_rect{x, y, x + AMOSTRA * s, y + AMOSTRA * s}, i.cor);
        x += AMOSTRA * s + s * 2;
        x += desenha_texto(dc, x, y, i.texto, PF_BLACK, s);
    }
    pf_release_dc(hmae, dc);
}
