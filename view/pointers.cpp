// The pointer shape over the map follows the selected tool: one shape per tool, each loaded
// once and kept, and the system arrow without a tool.
#include "view/pointers.h"
#include <map>
#include "model/city_state.h"
#include "platform/pointer.h"
#include "resources/ids.h"

namespace {

struct forma {
    int construtor, recurso;
};
const forma formas[] = {
    {CMD_ROAD, PTR_ROAD},
    {CMD_PAVING, PTR_PAVING},
    {CMD_ASPHALT, PTR_ASPHALT},
    {CMD_PUMP, PTR_PUMP},
    {CMD_RESIDENTIAL, PTR_RESIDENTIAL},
    {CMD_DEMOLISH, PTR_DEMOLISH},
    {CMD_POWER, PTR_POWER},
    {CMD_REMOVE_PAVING, PTR_REMOVE_PAVING},
    {CMD_PUT_PAVING, PTR_PUT_PAVING},
    {CMD_COMMERCIAL, PTR_COMMERCIAL},
    {CMD_SCHOOL, PTR_SCHOOL},
    {CMD_PARK, PTR_PARK},
    {CMD_POLICE, PTR_POLICE},
    {CMD_HOSPITAL, PTR_HOSPITAL},
    {CMD_NURSERY, PTR_NURSERY},
    {CMD_CITY_HALL, PTR_CITY_HALL},
    {CMD_PORT, PTR_PORT},
    {CMD_BUS, PTR_BUS},
};

// Shapes loaded so far; a handle that the platform no longer knows (a restarted platform)
// is loaded again.
std::map<int, pf_pointer> carregadas;

pf_pointer forma_do_recurso(int recurso) {
    auto it = carregadas.find(recurso);
    if (it != carregadas.end() && pf_pointer_resource(it->second) == recurso) return it->second;
    pf_pointer p = pf_load_pointer(recurso);
    if (p) carregadas[recurso] = p;
    return p;
}

}  // namespace

int recurso_do_ponteiro(int ferramenta) {
    if (ferramenta == 0) return 0;
    for (const forma& f : formas)
        if (f.construtor == ferramenta) return f.recurso;
    return -1;
}

void cursor_movimento() {
    int recurso = recurso_do_ponteiro(construtor);
    if (recurso < 0) return;   // not a tool: the pointer keeps its shape
    pf_pointer p = recurso ? forma_do_recurso(recurso) : 0;
    // The shapes are shared between moves, so none is destroyed here.
    if (!p) p = pf_system_pointer(PF_POINTER_ARROW);
    cur_atual = p;
    pf_set_pointer(p);
}
