// The year's end: what the city must have before the year may pass, then the budget.
#include "year/year_end.h"
#include <cmath>
#include <string>
#include "construction/tools.h"
#include "model/city_state.h"
#include "model/road_walk.h"
#include "model/tile_catalogue.h"
#include "platform/dialog.h"
#include "resources/ids.h"
#include "view/map_view.h"
#include "view/messages.h"
#include "year/budget.h"
#include "year/services.h"

namespace {

const char kSemLuz[] = "The construction red marked must be next to a paved road with power lines.";
const char kSemLigacao[] = "The construction red marked must be linked with the rest of your city.";
const char kMaisUmComercio[] =
    "Delimit one more commercial area before passing the year.\n"
    "At least 30% of the delimited areas for residences must be delimited areas for commerce.";
const char kBomba[] = "Build a water pump before passing the year.\nOne water pump supplies 20 built blocks.";
const char kPrefeitura[] =
    "You need to build a City Hall before passing the year.\n"
    "A City Hall has to be built when your city has 500 inhabitants or more.";

// The residential and commercial areas, lots included; a shopping center counts by its west
// block only.
bool area_residencial(int code) { return tile_has(code, TILE_RESIDENTIAL); }
bool area_comercial(int code) { return code == TILE_COMMERCIAL_LOT || tile_has(code, TILE_COMMERCE); }

// West, east, south, north: is one of them a paved road with power lines?
bool ao_lado_de_estrada_iluminada(int x, int y) {
    if (x > 0 && is_powered_paved_road(matriz[x - 1][y])) return true;
    if (x < lado_cidade() - 1 && is_powered_paved_road(matriz[x + 1][y])) return true;
    if (y < lado_cidade() - 1 && is_powered_paved_road(matriz[x][y + 1])) return true;
    if (y > 0 && is_powered_paved_road(matriz[x][y - 1])) return true;
    return false;
}

// The failed building gets the red mark, drawn by a whole redraw of the map.
void marca(int x, int y) {
    marcax = int16_t(x);
    marcay = int16_t(y);
    redesenha_mapa();
}

// What the population needs, in the order the year's end asks. Soft needs ask and may be
// passed, setting their shortage flag; the City Hall is the one hard need.
struct servico {
    tile_code codigo;
    int tool;
    const char* texto;
    uint8_t* falta;   // nullptr: a hard requirement
};

// Does this need fail for the current population?
bool falta_servico(const servico& s) {
    if (s.codigo == TILE_CITY_HALL) return populacao >= 500 && prefeitura == 0;
    return falta_servico(*servico_de(s.codigo));
}

const servico servicos[] = {
    {TILE_PUBLIC_PARK, CMD_PARK,
     "Build a park before passing the year.\nA park is necessary for each 450 inhabitants.\n"
     "Would you really like to pass the year?",
     &falta_praca},
    {TILE_PUBLIC_SCHOOL, CMD_SCHOOL,
     "You'd need to build a school before passing the year.\nA school is necessary for each 400 "
     "inhabitants.\nWould you really like to pass the year?",
     &falta_escola},
    {TILE_CITY_HALL, CMD_CITY_HALL, kPrefeitura, nullptr},
    {TILE_NURSERY, CMD_NURSERY,
     "You'd need to build a nursery before passing the year.\nA nursery is necessary each 600 "
     "inhabitants.\nWould you really like to pass the year?",
     &falta_creche},
    {TILE_BUS_DEPOT, CMD_BUS,
     "You'd need to build a bus depot before passing the year.\nA bus depot is necessary each 700 "
     "inhabitants.\nWould you really like to pass the year?",
     &falta_bus},
    {TILE_POLICE_DEPARTMENT, CMD_POLICE,
     "You'd need to build a police department before passing the year.\nA police department is "
     "necessary each 750 inhabitants.\nWould you really like to pass the year?",
     &falta_policia},
    {TILE_PUBLIC_HOSPITAL, CMD_HOSPITAL,
     "You'd need to build a hospital before passing the year.\nA hospital is necessary each 1000 "
     "inhabitants.\nWould you really like to pass the year?",
     &falta_hospital},
};

// The checks, in their order: true when the year may pass.
bool requisitos_do_ano() {
    int construidos = 0, area_res = 0, area_com = 0;
    marcax = -1;
    refaz_percurso();

    for (int x = 0, n = lado_cidade(); x < n; ++x)
        for (int y = 0; y < n; ++y) {
            int code = matriz[x][y];
            if (tile_has(code, TILE_PUBLIC_LINKED)) {
                if (!ao_lado_de_estrada_iluminada(x, y)) {
                    aviso(hmae, kSemLuz);
                    marca(x, y);
                    return false;
                }
                if (estrada[x][y] == 0) {
                    aviso(hmae, kSemLigacao);
                    marca(x, y);
                    return false;
                }
            }
            if (tile_has(code, TILE_BUILT)) ++construidos;
            if (area_residencial(code)) ++area_res;
            if (area_comercial(code)) ++area_com;
        }

    // At least 30% of the residential area must be matched by commercial area.
    int exigida = int(std::ceil(double(area_res) * 0.3));
    if (exigida > area_com) {
        int falta = exigida - area_com;
        std::string texto = falta == 1 ? std::string(kMaisUmComercio)
                                       : "Delimit " + std::to_string(falta) +
                                             " more commercial areas before passing the year.\n"
                                             "At least 30% of the delimited areas for residences must "
                                             "be delimited areas for commerce.";
        aviso(hmae, texto);
        escolhe_ferramenta(CMD_COMMERCIAL);
        return false;
    }

    if (long(bombas) * BLOCOS_POR_BOMBA < construidos) {
        aviso(hmae, kBomba);
        escolhe_ferramenta(CMD_PUMP);
        bomba_nova = 1;
        return false;
    }

    for (const servico& s : servicos) {
        if (!falta_servico(s)) continue;
        if (!s.falta) {
            aviso(hmae, s.texto);
            escolhe_ferramenta(s.tool);
            return false;
        }
        if (!pergunta(hmae, s.texto)) {
            escolhe_ferramenta(s.tool);
            return false;
        }
        *s.falta = 1;
    }
    return true;
}

}  // namespace

void passa_ano() {
    if (!requisitos_do_ano()) return;
    if (pf_dialog_box(DLG_BUDGET, hmae, PROCDLGORCAMENTO) == -1) erro_dialogo(hmae);
}
