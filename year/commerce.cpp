// The kinds of commerce: counters, yearly tax draws, and the steps that never wrap.
#include "year/commerce.h"
#include "model/city_state.h"
#include "model/random.h"

uint8_t* contador_comercio(int code) {
    switch (code) {
    case 115: return &bancos;
    case 117: return &supers;
    case 119: return &lojas;
    case 120: return &salas;
    case 121: return &postos;
    case 122: return &armazens;
    case 127: return &hoteis;
    case 128: return &restaurantes;
    case 129: return &shoppings;
    default: return nullptr;
    }
}

float taxa_comercio(int code, int achou) {
    const bool asfalto = achou == 109;
    switch (code) {
    case 122: return float(asfalto ? 10 + sorteio(6) : 5 + sorteio(6));     // small market
    case 119: return float(asfalto ? 15 + sorteio(11) : 10 + sorteio(11));  // shop
    case 128: return float(asfalto ? 15 + sorteio(11) : 10 + sorteio(11));  // restaurant
    case 121: return float(asfalto ? 27 + sorteio(11) : 17 + sorteio(11));  // gas station
    case 117: return float(asfalto ? 40 + sorteio(11) : 25 + sorteio(11));  // supermarket
    case 120: return asfalto ? 0.85f : 0.75f;                               // office, per staff
    case 127: return float(asfalto ? 25 + sorteio(11) : 15 + sorteio(11));  // hotel
    case 115: return float(asfalto ? 70 + sorteio(11) : 45 + sorteio(11));  // bank
    case 129: return float(asfalto ? 90 + sorteio(21) : 60 + sorteio(21));  // shopping center
    default: return 0.0f;
    }
}

void baixa_comercio(int code) {
    uint8_t* c = contador_comercio(code);
    if (c && *c > 0) --*c;
}

void tira_populacao(int habitantes) {
    int v = populacao - habitantes;
    if (v < 0) v = populacao < 0 ? populacao : 0;   // a population read from a file may be off
    populacao = int16_t(v);
}
