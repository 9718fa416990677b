// The block information dialog: four lines on what stands on the clicked block, the sound of
// a public building, and a decorative picture. It changes nothing in the city.
#include "platform/translate.h"
#include "view/dialog_place.h"
#include "dialogs/block_info.h"
#include "view/text_format.h"
#include <algorithm>
#include <cstdio>
#include <string>
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/map_view.h"
#include "view/messages.h"
#include "year/services.h"

namespace {

struct informacao {
    std::string linha[4];        // the dialog's four lines, top to bottom
    const char* som = nullptr;   // started once the lines are filled
};


std::string impostos(double valor) { return pf_trf(N_("Colected taxes: D$ %1"), {texto_formatado("%.2f", valor)}); }

// How much of the capacity of all the buildings of a kind is used, in percent (past 100 too).
std::string ocupacao(double usado, double capacidade) {
    return pf_trf(N_("Used capacity: %1%"), {texto_formatado("%.2f", usado / capacidade * 100.0)});
}

// vida_util holds the years left; the line shows the years used.
std::string anos_de_uso(int vida, int total) {
    return pf_trf(N_("%1 of %2 years of usefulness"), {std::to_string(total - vida), std::to_string(total)});
}

// Schools, parks and pumps divide by their own count. The block clicked is one of them, so a
// count of 0 (only a city file whose counters disagree with its grid brings it) counts as 1.
double pelo_menos_um(int contador) { return double(std::max(contador, 1)); }

// What the lines of a service building say, and its sound.
struct servico {
    tile_code codigo;
    const char* estatisticas;
    const char* despesas;
    const char* som;
};

const servico servicos[] = {
    {TILE_PUBLIC_SCHOOL, N_("Statistics for public schooling system"),
     N_("Expenses with then pay roll: D$30.00/school"), "escola.wav"},
    {TILE_PUBLIC_PARK, N_("Statistics for all the public parks"),
     N_("Expenses with the maintenance: D$4.00 per park"), "praca.wav"},
    {TILE_POLICE_DEPARTMENT, N_("Statistics for all the police departments"),
     N_("Expenses with the pay roll: D$60.00 per police department"), "policia.wav"},
    {TILE_PUBLIC_HOSPITAL, N_("Statistics for all the public hospitals"),
     N_("Expenses with the pay roll: D$100.00 per hospital"), "hospital.wav"},
    {TILE_NURSERY, N_("Statistics for all the nurseries"),
     N_("Expenses with the pay roll: D$15.00 per nursery"), "praca.wav"},
    {TILE_BUS_DEPOT, N_("Statistics for all the bus depots"),
     N_("Expenses with the pay roll: D$15.00 per Bus Depot"), "bus.wav"},
};

// The three lines and the sound of a service block.
void descreve_servico(const servico& s, informacao* i) {
    // The capacity of all the buildings of the kind.
    const servico_publico& p = *servico_de(s.codigo);
    i->linha[1] = ocupacao(double(populacao), pelo_menos_um(int(edificios_contados(p))) * p.por_edificio);
    i->linha[2] = pf_tr(s.estatisticas);
    i->linha[3] = pf_tr(s.despesas);
    i->som = s.som;
}

informacao descreve(int x, int y) {
    informacao i;
    if (x < 0 || y < 0 || x >= GRADE || y >= GRADE) return i;
    int codigo = matriz[x][y];
    const tile_info* t = tile_of(codigo);
    if (!t || !t->label) return i;
    i.linha[0] = pf_tr(t->label);
    for (const servico& s : servicos)
        if (s.codigo == codigo) {
            descreve_servico(s, &i);
            return i;
        }
    int vida = vida_util[x][y], unidades = pop[x][y], pisos = andares[x][y];
    double taxa = double(taxas[x][y]), habitantes = double(populacao);
    switch (codigo) {
    case TILE_PAVING_STONE: case TILE_POWERED_PAVING_STONE:
    case TILE_ASPHALT_WE: case TILE_ASPHALT_NS: case TILE_POWERED_ASPHALT_NS: case TILE_POWERED_ASPHALT_WE:
        i.linha[1] = anos_de_uso(vida, road_life(codigo));
        break;
    case TILE_HOUSE:
        i.linha[1] = pf_trf(N_("Habitants: %1"), {std::to_string(unidades)});
        i.linha[2] = impostos(unidades * taxa);
        break;
    case TILE_RESIDENTIAL_BUILDING:
        i.linha[1] = pf_trf(N_("Floors: %1"), {std::to_string(pisos)});
        i.linha[2] = pf_trf(N_("Habitants: %1"), {std::to_string(unidades)});
        i.linha[3] = impostos(unidades * taxa);
        break;
    case TILE_WATER_PUMP:
        i.linha[1] = ocupacao(double(conta_blocos(TILE_BUILT)), pelo_menos_um(bombas) * double(BLOCOS_POR_BOMBA));
        i.linha[2] = pf_tr(N_("Statistics for all the water pumps"));
        i.som = "agua.wav";
        break;
    case TILE_BANK: case TILE_SUPERMARKET: case TILE_SHOP: case TILE_GAS_STATION: case TILE_SMALL_MARKET:
    case TILE_HOTEL: case TILE_RESTAURANT:
        i.linha[1] = impostos(taxa);
        break;
    case TILE_OFFICE_BUILDING:
        i.linha[1] = pf_trf(N_("Floors: %1"), {std::to_string(pisos)});
        i.linha[2] = impostos(unidades * taxa);
        break;
    case TILE_SHOPPING_WEST: case TILE_SHOPPING_MIDDLE: case TILE_SHOPPING_EAST: {
        // The center's taxes are kept on its left block; a piece whose left block would lie
        // off the grid (a damaged file) has no figure to show.
        int esquerda = x - shopping_piece(codigo);
        if (esquerda >= 0) i.linha[1] = impostos(double(taxas[esquerda][y]));
        break;
    }
    case TILE_TREES: {
        // A is the city's area over 8; at least 1, whatever size a file claims.
        int a = std::max(int(TAMX) * int(TAMX) / 8, 1);
        i.linha[1] = pf_trf(N_("Deforestation rate: %1%"), {texto_formatado("%.2f", double(desmat) / a * 100.0)});
        break;
    }
    case TILE_CITY_HALL:
        i.linha[1] = pf_tr(N_("Expenses with the pay roll: D$50.00."));
        i.som = "praca.wav";
        break;
    case TILE_PORT_UNIT:
        i.linha[1] = impostos(habitantes / 10.0 * conta_blocos(TILE_COMMERCE) / 10.0);
        i.linha[2] = pf_tr(N_("Expenses with the pay roll: D$15.00 per port unit"));
        break;
    }
    return i;
}

// The picture area is repainted with the decorative picture whenever the dialog is painted.
void pinta(pf_window dlg) {
    pf_rect invalido;
    pf_dc dc = pf_begin_paint(dlg, &invalido);
    if (pf_picture p = pf_load_picture(PIC_INFO)) {
        const pf_image* img = pf_picture_image(p);
        pf_dc mem = pf_create_memory_dc(dc);
        pf_select_picture(mem, p);
        pf_copy(dc, INFO_PICTURE_X, INFO_PICTURE_Y, std::min(img->w, int(INFO_PICTURE_W)),
                std::min(img->h, int(INFO_PICTURE_H)), mem, 0, 0, PF_OP_COPY);
        pf_delete_dc(mem);
        pf_delete_picture(p);
    }
    pf_end_paint(dlg, dc);
}

}  // namespace

bool PROCDLGINFO(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    switch (msg) {
    case PF_INITDIALOG: {
        centraliza_cliente(dlg);
        informacao i = descreve(blocox, blocoy);
        const int linhas[4] = {ID_INFO_LINE_1, ID_INFO_LINE_2, ID_INFO_LINE_3, ID_INFO_LINE_4};
        for (int k = 0; k < 4; ++k) pf_set_item_text(dlg, linhas[k], i.linha[k]);
        // The OK button shows a picture only: a screen reader reads this.
        pf_set_item_name(dlg, ID_OK, pf_tr(N_("OK")));
        if (i.som) pf_play_sound(i.som);
        return true;
    }
    case PF_PAINT:
        pinta(dlg);
        return true;
    case PF_COMMAND:
        switch (word) {
        case ID_OK:
        case ID_CANCEL:
            blocox = -1;
            pf_end_dialog(dlg, 0);
            return true;
        }
        return false;
    }
    return false;
}

void informacao_bloco(int px, int py) {
    int x, y;
    if (!bloco_no_ponto(px, py, &x, &y)) return;
    int16_t antes_x = blocox, antes_y = blocoy;
    blocox = int16_t(x);
    blocoy = int16_t(y);
    if (pf_dialog_box(DLG_INFO, hmae, PROCDLGINFO) == -1) {
        // Nothing was shown: the redraw request stays what it was.
        blocox = antes_x;
        blocoy = antes_y;
        erro_dialogo(hmae);
    }
}
