// Public buildings: water pump, school, park, nursery, city hall, police, hospital, port, bus depot.
#include <string>
#include "construction/rule_helpers.h"
#include "construction/rules.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "platform/sound.h"
#include "platform/translate.h"
#include "resources/ids.h"

namespace {

// Places one public building per accepted click. constroi_edificio looks up the tool's row in
// edificios, runs the tests in a fixed order (clear terrain, second city hall, sea for a port,
// road or lake, full counter) and stops at the first refusal, before anything has changed. Past
// the tests it writes the tile, counts the building, charges the price, plays the sound and clears
// the shortage flag, all in the shared city state.
struct edificio {
    int tool;
    tile_code tile;           // its counter is the catalogue's (the city hall's is a 0/1 flag)
    float preco;              // D$
    const char* som;
    uint8_t* falta;           // shortage flag cleared by a new building, or nullptr
    const char* fora_do_vazio;
    const char* sem_estrada;  // no paved road with power lines (the pump: no lake) next to it
    const char* limite;       // the refusal of a city that has as many as a counter holds
};

// Rows are found by tool, so their order is free, but each tool needs a single row. The city
// hall's limite may be nullptr only because the counter test skips that tool.
const edificio edificios[] = {
    {CMD_PUMP, TILE_WATER_PUMP, 20.0f, "agua.wav", nullptr, N_("Build water pumps on empty areas."),
     N_("Build water pumps on some lake's edge."),
     N_("Your city can't have more than 255 water pumps.")},
    {CMD_SCHOOL, TILE_PUBLIC_SCHOOL, 200.0f, "escola.wav", &falta_escola, N_("Build schools on empty areas."),
     N_("Build schools next to a paved road with power lines."),
     N_("Your city can't have more than 255 schools.")},
    {CMD_PARK, TILE_PUBLIC_PARK, 50.0f, "praca.wav", &falta_praca, N_("Build parks on empty areas."),
     N_("Build parks next to a paved road with power lines."),
     N_("Your city can't have more than 255 parks.")},
    {CMD_NURSERY, TILE_NURSERY, 100.0f, "praca.wav", &falta_creche, N_("Build nurseries on empty areas."),
     N_("Build nurseries next to a paved road with power lines."),
     N_("Your city can't have more than 255 nurseries.")},
    {CMD_CITY_HALL, TILE_CITY_HALL, 250.0f, "praca.wav", nullptr, N_("Build the City Hall on a empty area."),
     N_("Build the City Hall next to a paved road with power lines."), nullptr},
    {CMD_POLICE, TILE_POLICE_DEPARTMENT, 350.0f, "policia.wav", &falta_policia, N_("Build police departments on empty areas."),
     N_("Build police departments next to a paved road with power lines."),
     N_("Your city can't have more than 255 police departments.")},
    {CMD_HOSPITAL, TILE_PUBLIC_HOSPITAL, 500.0f, "hospital.wav", &falta_hospital, N_("Build hospitals on empty areas."),
     N_("Build hospitals next to a paved road with power lines."),
     N_("Your city can't have more than 255 hospitals.")},
    {CMD_PORT, TILE_PORT_UNIT, 400.0f, "pop.wav", nullptr, N_("Build port units on empty areas."),
     N_("Build port units next to a paved road with power lines."),
     N_("Your city can't have more than 255 port units.")},
    {CMD_BUS, TILE_BUS_DEPOT, 150.0f, "bus.wav", &falta_bus, N_("Build bus depots on empty areas."),
     N_("Build bus depots next to a paved road with power lines."),
     N_("Your city can't have more than 255 bus depots.")},
};

// These two wrap a tile comparison in the bool (int) form that vizinho_com takes as its test.
bool e_lago(int code) { return code == TILE_LAKE; }
bool e_mar(int code) { return code == TILE_SEA; }

}  // namespace

bool constroi_edificio(int tool, int x, int y) {
    const edificio* e = nullptr;
    // The loop runs to the end, so a tool listed twice would get its last row.
    for (const edificio& k : edificios)
        if (k.tool == tool) e = &k;
    if (!e) return false;
    if (matriz[x][y] != TILE_CLEAR_TERRAIN) return recusa(e->fora_do_vazio);
    if (tool == CMD_CITY_HALL && prefeitura != 0) return recusa("You can't build two City Halls.", "ding.wav");
    // A port must pass two neighbour tests: sea here, then the powered paved road below, which may
    // be on any other side.
    if (tool == CMD_PORT && !vizinho_com(x, y, e_mar)) return recusa("Build port units on the seaboard.");
    // The pump alone swaps the road for a lake, so it can stand far from any street.
    if (!vizinho_com(x, y, tool == CMD_PUMP ? e_lago : is_powered_paved_road)) return recusa(e->sem_estrada);
    // A counter holds 255 buildings; one more would wrap it to 0.
    uint8_t* contador = tile_counter(e->tile);
    // With 254 schools the click passes and the counter becomes 255; the next click is refused.
    // The city hall stays out because prefeitura, not this counter, records it.
    if (tool != CMD_CITY_HALL && *contador == 255) {
        return recusa(e->limite);
    }
    matriz[x][y] = e->tile;
    if (tool == CMD_CITY_HALL)
        prefeitura = 1;
    else
        ++*contador;
    // The other buildings leave the block's pop as it was.
    if (tool == CMD_PORT) pop[x][y] = 1;
    // Charged after the last possible refusal, so a refused click costs nothing; an accepted
    // school takes 200.
    dinheiro -= e->preco;
    pf_play_sound(e->som);
    // One new building clears the flag, however many stand already; pump, city hall and port have
    // none.
    if (e->falta) *e->falta = 0;
    return true;
}
