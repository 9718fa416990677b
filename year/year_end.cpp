// The year's end: what the city must have before the year may pass, then the budget.
#include "year/year_end.h"
#include <cmath>
#include <string>
#include "construction/tools.h"
#include "model/city_state.h"
#include "model/road_walk.h"
#include "model/tile_catalogue.h"
#include "platform/dialog.h"
#include "platform/translate.h"
#include "resources/ids.h"
#include "view/map_view.h"
#include "view/messages.h"
#include "year/budget.h"
#include "year/services.h"

namespace {

const char kSemLuz[] = N_("The construction red marked must be next to a paved road with power lines.");
const char kSemLigacao[] = N_("The construction red marked must be linked with the rest of your city.");
const char kMaisUmComercio[] =
    N_("Delimit one more commercial area before passing the year.\n"
    "At least 30% of the delimited areas for residences must be delimited areas for commerce.");
const char kBomba[] = N_("Build a water pump before passing the year.\nOne water pump supplies 20 built blocks.");
const char kPrefeitura[] =
    N_("You need to build a City Hall before passing the year.\n"
    "A City Hall has to be built when your city has 500 inhabitants or more.");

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
    const char* nome;   // what the city report says it needs
};

// Does this need fail for the current population?
bool falta_servico(const servico& s) {
    if (s.codigo == TILE_CITY_HALL) return populacao >= 500 && prefeitura == 0;
    return falta_servico(*servico_de(s.codigo));
}

const servico servicos[] = {
    {TILE_PUBLIC_PARK, CMD_PARK,
     N_("Build a park before passing the year.\nA park is necessary for each 450 inhabitants.\n"
     "Would you really like to pass the year?"),
     &falta_praca, N_("a park")},
    {TILE_PUBLIC_SCHOOL, CMD_SCHOOL,
     N_("You'd need to build a school before passing the year.\nA school is necessary for each 400 "
     "inhabitants.\nWould you really like to pass the year?"),
     &falta_escola, N_("a school")},
    {TILE_CITY_HALL, CMD_CITY_HALL, kPrefeitura, nullptr, N_("a City Hall")},
    {TILE_NURSERY, CMD_NURSERY,
     N_("You'd need to build a nursery before passing the year.\nA nursery is necessary each 600 "
     "inhabitants.\nWould you really like to pass the year?"),
     &falta_creche, N_("a nursery")},
    {TILE_BUS_DEPOT, CMD_BUS,
     N_("You'd need to build a bus depot before passing the year.\nA bus depot is necessary each 700 "
     "inhabitants.\nWould you really like to pass the year?"),
     &falta_bus, N_("a bus depot")},
    {TILE_POLICE_DEPARTMENT, CMD_POLICE,
     N_("You'd need to build a police department before passing the year.\nA police department is "
     "necessary each 750 inhabitants.\nWould you really like to pass the year?"),
     &falta_policia, N_("a police department")},
    {TILE_PUBLIC_HOSPITAL, CMD_HOSPITAL,
     N_("You'd need to build a hospital before passing the year.\nA hospital is necessary each 1000 "
     "inhabitants.\nWould you really like to pass the year?"),
     &falta_hospital, N_("a hospital")},
};

// One thing the year's end asks for, as the checks find it.
struct falta_do_ano {
    enum { LUZ, LIGACAO, COMERCIO, BOMBA, SERVICO } tipo;
    int x = -1, y = -1;                 // the building, for LUZ and LIGACAO
    int quantas = 0;                    // the commercial areas missing, for COMERCIO
    const servico* s = nullptr;         // for SERVICO
};

// The checks, in their order, over the walk as it stands: each failure is told to `achou`,
// which says whether the checks go on.
template <class F>
void examina(F&& achou) {
    int construidos = 0, area_res = 0, area_com = 0;
    for (int x = 0, n = lado_cidade(); x < n; ++x)
        for (int y = 0; y < n; ++y) {
            int code = matriz[x][y];
            if (tile_has(code, TILE_PUBLIC_LINKED)) {
                if (!ao_lado_de_estrada_iluminada(x, y)) {
                    if (!achou(falta_do_ano{falta_do_ano::LUZ, x, y})) return;
                } else if (estrada[x][y] == 0) {
                    if (!achou(falta_do_ano{falta_do_ano::LIGACAO, x, y})) return;
                }
            }
            if (tile_has(code, TILE_BUILT)) ++construidos;
            if (area_residencial(code)) ++area_res;
            if (area_comercial(code)) ++area_com;
        }

    // At least 30% of the residential area must be matched by commercial area.
    int exigida = int(std::ceil(double(area_res) * 0.3));
    if (exigida > area_com) {
        falta_do_ano f{falta_do_ano::COMERCIO};
        f.quantas = exigida - area_com;
        if (!achou(f)) return;
    }

    if (long(bombas) * BLOCOS_POR_BOMBA < construidos && !achou(falta_do_ano{falta_do_ano::BOMBA})) return;

    for (const servico& s : servicos) {
        if (!falta_servico(s)) continue;
        falta_do_ano f{falta_do_ano::SERVICO};
        f.s = &s;
        if (!achou(f)) return;
    }
}

// The checks, in their order: true when the year may pass. The first failure says why and
// stops them; a soft need asks, and passes when the player wants it.
bool requisitos_do_ano() {
    marcax = -1;
    refaz_percurso();
    bool passa = true;
    examina([&passa](const falta_do_ano& f) {
        switch (f.tipo) {
        case falta_do_ano::LUZ:
        case falta_do_ano::LIGACAO:
            aviso(hmae, f.tipo == falta_do_ano::LUZ ? kSemLuz : kSemLigacao);
            marca(f.x, f.y);
            break;
        case falta_do_ano::COMERCIO:
            if (f.quantas == 1)
                aviso(hmae, kMaisUmComercio);
            else
                aviso(hmae, pf_trf(N_("Delimit %1 more commercial areas before passing the year.\n"
                                      "At least 30%% of the delimited areas for residences must be delimited "
                                      "areas for commerce."),
                                   {std::to_string(f.quantas)}));
            escolhe_ferramenta(CMD_COMMERCIAL);
            break;
        case falta_do_ano::BOMBA:
            aviso(hmae, kBomba);
            escolhe_ferramenta(CMD_PUMP);
            bomba_nova = 1;
            break;
        case falta_do_ano::SERVICO:
            if (f.s->falta && pergunta(hmae, f.s->texto)) {
                *f.s->falta = 1;
                return true;
            }
            if (!f.s->falta) aviso(hmae, f.s->texto);
            escolhe_ferramenta(f.s->tool);
            break;
        }
        passa = false;
        return false;
    });
    return passa;
}

}  // namespace

std::vector<std::string> o_que_o_ano_pede() {
    std::vector<std::string> pede;
    examina([&pede](const falta_do_ano& f) {
        switch (f.tipo) {
        case falta_do_ano::LUZ:
            pede.push_back(pf_trf(N_("a paved road with power lines beside the building at %1, %2"), {std::to_string(f.x), std::to_string(f.y)}));
            break;
        case falta_do_ano::LIGACAO:
            pede.push_back(pf_trf(N_("a road to the entrance for the building at %1, %2"), {std::to_string(f.x), std::to_string(f.y)}));
            break;
        case falta_do_ano::COMERCIO:
            pede.push_back(f.quantas == 1 ? std::string(pf_tr(N_("one more commercial area")))
                                          : pf_trf(N_("%1 more commercial areas"), {std::to_string(f.quantas)}));
            break;
        case falta_do_ano::BOMBA: pede.push_back(pf_tr(N_("a water pump"))); break;
        case falta_do_ano::SERVICO:
            pede.push_back(f.s->falta ? pf_trf(N_("%1 (it would ask)"), {pf_tr(f.s->nome)}) : std::string(pf_tr(f.s->nome)));
            break;
        }
        return true;
    });
    return pede;
}

void passa_ano() {
    if (!requisitos_do_ano()) return;
    if (pf_dialog_box(DLG_BUDGET, hmae, PROCDLGORCAMENTO) == -1) erro_dialogo(hmae);
}
