// The services that serve the inhabitants: the row of a building and what it asks of the city.
#include "year/services.h"
#include "model/city_state.h"

const servico_publico* servico_de(int codigo) {
    for (const servico_publico& s : servicos_publicos)
        if (s.codigo == codigo) return &s;
    return nullptr;
}

long edificios_contados(const servico_publico& s) {
    const uint8_t* contador = tile_counter(s.codigo);
    return long(contador ? *contador : 0) + (s.mais_um ? 1 : 0);
}

bool falta_servico(const servico_publico& s) {
    const long p = populacao;
    return p > s.populacao_minima && edificios_contados(s) * s.por_edificio < p;
}
