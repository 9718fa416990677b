// The services that serve the inhabitants: how many one building serves, and when the city
// needs one more.
#pragma once
#include "model/tile_catalogue.h"

struct servico_publico {
    tile_code codigo;        // the building
    int por_edificio;        // inhabitants one building serves
    bool mais_um;            // the capacity counts one building more than the counter holds
    int populacao_minima;    // up to this population the year's end asks for none
};

// Schools, parks, police departments, hospitals, nurseries and bus depots.
inline constexpr servico_publico servicos_publicos[] = {
    {TILE_PUBLIC_SCHOOL, 400, false, 250},
    {TILE_PUBLIC_PARK, 450, false, 50},
    {TILE_POLICE_DEPARTMENT, 750, true, 0},
    {TILE_PUBLIC_HOSPITAL, 1000, true, 0},
    {TILE_NURSERY, 600, true, 0},
    {TILE_BUS_DEPOT, 700, true, 0},
};

// Built blocks one water pump supplies.
enum { BLOCOS_POR_BOMBA = 20 };

// The row of a service building, nullptr for any other code.
const servico_publico* servico_de(int codigo);
// The buildings the capacity counts: the counter, one more where the row says so.
long edificios_contados(const servico_publico& s);
// True when the city's population needs one more building of the service.
bool falta_servico(const servico_publico& s);
