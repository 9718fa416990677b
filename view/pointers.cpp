// The pointer shape over the map follows the selected tool: one shape per tool, each loaded
// once and kept, and the system arrow without a tool.
#include "view/pointers.h"
#include <map>
#include "model/city_state.h"
#include "platform/pointer.h"

namespace {

struct forma {
    int construtor, recurso;
};
const forma formas[] = {
    {401, 815}, {402, 816}, {403, 817}, {407, 818}, {406, 819}, {411, 820},
    {408, 821}, {409, 822}, {410, 823}, {421, 824}, {422, 825}, {424, 826},
    {425, 827}, {426, 828}, {431, 829}, {432, 830}, {434, 831}, {435, 832},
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
