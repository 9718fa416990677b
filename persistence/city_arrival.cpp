// What follows the arrival of a city: view, block size, status line, menus, map, ship,
// walk and traffic, tool bar.
#include "persistence/city_arrival.h"
#include <algorithm>
#include <vector>
#include "construction/tools.h"
#include "model/city_history.h"
#include "model/city_state.h"
#include "model/road_walk.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/animation.h"
#include "view/data_map.h"
#include "view/keyboard_cursor.h"
#include "view/map_view.h"
#include "view/scroll_window.h"
#include "view/status_line.h"

namespace {

// The menu items a city in play needs.
const int itens_da_cidade[] = {
    CMD_ROAD, CMD_SAVE, CMD_OBJECTIVES, CMD_PAVING, CMD_PASS_YEAR, CMD_ASPHALT, CMD_RESIDENTIAL,
    CMD_COMMERCIAL, CMD_PUMP, CMD_SCHOOL, CMD_PARK, CMD_CITY_HALL, CMD_NURSERY, CMD_PORT, CMD_BUS,
    CMD_POLICE, CMD_HOSPITAL, CMD_POWER, CMD_REMOVE_PAVING, CMD_PUT_PAVING, CMD_DEMOLISH,
};

void mostra_vista(chegada modo) {
    if (TAMX == GRADE && modo != chegada::exemplo) {
        if (modo == chegada::carregada || !hScroll) pos_scroll = 1;
        if (!hScroll) cria_scroll();
        else repinta_scroll();
    } else {
        pos_scroll = -1;
        if (hScroll) fecha_scroll();
        hScroll = 0;
    }
    ajusta_blocos();
}

// What the other modules do at an arrival, in the order they were told.
std::vector<void (*)()>& seguidores() {
    static std::vector<void (*)()> v;
    return v;
}

}  // namespace

void comandos_da_cidade(bool em) {
    em_jogo = em ? 1 : 0;
    pf_menu m = pf_get_menu(hmae);
    for (int id : itens_da_cidade) pf_enable_menu_item(m, id, em ? PF_ITEM_ENABLED : PF_ITEM_GRAYED);
    if (em) pf_enable_menu_item(m, CMD_SCROLL_BAR, PF_ITEM_GRAYED);
    else pf_enable_menu_item(m, CMD_TOOLS_BAR, PF_ITEM_GRAYED);
    pf_draw_menu_bar(hmae);
}

bool cidade_em_jogo() { return em_jogo != 0 && hmae && pf_is_window(hmae); }

void segue_chegadas(void (*seguidor)()) {
    auto& v = seguidores();
    if (std::find(v.begin(), v.end(), seguidor) == v.end()) v.push_back(seguidor);
}

void cidade_chegou(chegada modo) {
    if (modo != chegada::exemplo)
        for (auto* seguidor : seguidores()) seguidor();
    cursor_esquece();   // the keyboard cursor starts again with the next arrow key
    mapa_volta_ao_normal();   // each city opens on the plain map
    historia_recomeca(ano, "");   // a loaded city then reads its own back
    mostra_vista(modo);
    if (modo == chegada::nova) status_zero();
    else atualiza_status();
    if (modo != chegada::exemplo) comandos_da_cidade(true);
    blocox = -1;
    redesenha_mapa();

    para_trafego();
    posiciona_navio();
    if (modo != chegada::nova) {
        refaz_percurso();
        reinicia_trafego();
    }
    if (modo != chegada::exemplo) abre_barra();   // grays "Tools Bar" and opens the bar; an open one stays
}
