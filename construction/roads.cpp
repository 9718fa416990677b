// Roads, paving and power lines: the three road tools, power lines, and removing and putting paving stones.
#include "construction/rule_helpers.h"
#include "construction/rules.h"
#include "model/city_state.h"
#include "model/road_walk.h"
#include "model/tile_catalogue.h"
#include "platform/sound.h"
#include "platform/translate.h"
#include "resources/ids.h"

namespace {

bool cidade_tem(bool (*qualifica)(int code)) {
    for (int x = 0, n = lado_cidade(); x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (qualifica(matriz[x][y])) return true;
    return false;
}

// The east-west variant only when a road lies west or east and none south or north.
bool leste_oeste(int x, int y) {
    bool h = estrada_em(x - 1, y) || estrada_em(x + 1, y);
    bool v = estrada_em(x, y + 1) || estrada_em(x, y - 1);
    return h && !v;
}

struct tipo_estrada {
    int tool;
    float primeira, sobre_rua, terreno;   // prices in D$
    const char* fora_do_vazio;            // the block is neither clear terrain nor a road
    const char* sem_vizinha;              // no road next to the block
};

const tipo_estrada tipos[] = {
    {CMD_ROAD, 50.0f, 10.0f, 10.0f, N_("Build roads on an empty area."), N_("Build roads next to other road.")},
    {CMD_PAVING, 60.0f, 10.0f, 20.0f, N_("Build roads with paving stones on an empty area."),
     N_("Build roads with paving stones next to other road.")},
    {CMD_ASPHALT, 80.0f, 30.0f, 40.0f, N_("Asphalt an empty area."), N_("Asphalt a road next to other road.")},
};

const char kPrimeiraNaBorda[] =
    N_("Build roads on the north or west edge, in order of connecting your city with a neighbouring city.");

// The code a road tool leaves on a block of the network.
int codigo_estrada(int tool, bool leste_oeste_, bool com_luz) {
    switch (tool) {
    case CMD_ROAD: return road_code(SURFACE_NON_PAVED, com_luz, leste_oeste_);
    case CMD_PAVING: return road_code(SURFACE_PAVING_STONES, com_luz, leste_oeste_);
    default: return road_code(SURFACE_ASPHALT, com_luz, leste_oeste_);
    }
}

}  // namespace

bool constroi_estrada(int tool, int x, int y) {
    const tipo_estrada* t = nullptr;
    for (const tipo_estrada& k : tipos)
        if (k.tool == tool) t = &k;
    if (!t) return false;
    int atual = matriz[x][y];
    if (cidade_tem(is_road)) {
        if (atual != TILE_CLEAR_TERRAIN && !is_road(atual)) return recusa(t->fora_do_vazio);
        // The neighbours are tested before anything is charged, so a refusal leaves the
        // cash exactly as it was.
        if (!vizinho_com(x, y, is_road)) return recusa(t->sem_vizinha);
        dinheiro -= is_road(atual) ? t->sobre_rua : t->terreno;
        matriz[x][y] = uint8_t(codigo_estrada(tool, leste_oeste(x, y), is_powered_road(atual)));
    } else {
        // The first road links the city with its neighbour; it takes the block whatever it
        // held, and a building that stood there is no longer counted.
        if (x != 0 && y != 0) return recusa(kPrimeiraNaBorda);
        if (tile_has(atual, TILE_RESIDENTIAL_AREA)) subtrai_populacao(pop[x][y]);
        baixa_contador(atual);
        pop[x][y] = 0;
        matriz[x][y] = uint8_t(codigo_estrada(tool, x == 0, false));
        estx = int16_t(x);
        esty = int16_t(y);
        dinheiro -= t->primeira;
    }
    // Paving stones and asphalt start their years of usefulness.
    if (tool != CMD_ROAD) vida_util[x][y] = uint8_t(road_life(matriz[x][y]));
    pf_play_sound("pop.wav");
    return true;
}

bool retira_paralelepipedos(int x, int y) {
    int atual = matriz[x][y];
    if (!tile_has(atual, TILE_ROAD | TILE_PAVING_STONES))
        return recusa("Remove the paving stones from a paved road to credit them as Paving Stones Credit. "
                      "You can use this credit later on a non-paved road.");
    matriz[x][y] = uint8_t(road_code(SURFACE_NON_PAVED, is_powered_road(atual), leste_oeste(x, y)));
    dinheiro -= 1.0f;
    credito += 5.0f;
    pf_play_sound("retirar.wav");
    return true;
}

bool poe_paralelepipedos(int x, int y) {
    int atual = matriz[x][y];
    if (!is_road(atual)) return recusa("Put paving stones on an already built road.");
    // Each block takes D$5 of credit: less than that is no credit at all.
    if (!(credito >= 5.0f)) return recusa("You have no Paving Stones Credit (paving stones stocked). ");
    credito -= 5.0f;
    dinheiro -= 5.0f;
    matriz[x][y] = uint8_t(road_code(SURFACE_PAVING_STONES, is_powered_road(atual), false));
    vida_util[x][y] = uint8_t(road_life(matriz[x][y]));
    pf_play_sound("pop.wav");
    return true;
}

bool constroi_luz(int x, int y) {
    int atual = matriz[x][y];
    if (!is_road(atual)) return recusa("Build power lines on a road.");
    if (!cidade_tem(is_powered_road)) {
        if (x != 0 && y != 0)
            return recusa("Build power lines on the north or west edge, in order of connecting your power "
                          "lines with a neighbouring city power lines.");
    } else if (!vizinho_com(x, y, is_powered_road)) {
        return recusa("Build power lines next to a road with power lines.");
    }
    dinheiro -= 3.0f;
    matriz[x][y] = uint8_t(powered_code_of(atual));
    pf_play_sound("luz.wav");
    return true;
}
