// New city generation: terrain, sea band, lakes and trees for each grid size; the coastal
// option and the difficulty level of the Game menu.
#include "persistence/new_city.h"
#include "model/city_state.h"
#include "model/random.h"
#include "model/tile_catalogue.h"
#include "persistence/city_arrival.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "resources/ids.h"

namespace {

// What each size of city starts with.
struct tamanho_cidade {
    int comando;
    int tamx;
    int lagos;
    int arvores;
    int primeira_fila_mar;   // first sea row of a coastal city; the band runs to the south edge
};

const tamanho_cidade tamanhos[] = {
    {CMD_CITY_5, 5, 1, 3, 4},
    {CMD_CITY_10, 10, 3, 12, 9},
    {CMD_CITY_16, 16, 7, 32, 14},
    {CMD_CITY_20, 20, 10, 50, 18},
    {CMD_CITY_40, 40, 40, 200, 37},
};

const tamanho_cidade* tamanho_do_comando(int command) {
    for (const tamanho_cidade& t : tamanhos)
        if (t.comando == command) return &t;
    return nullptr;
}

// A random block of the city: x from the first draw, y from the second.
void sorteia_bloco(int n, int* x, int* y) {
    *x = sorteio(n);
    *y = sorteio(n);
}

void terreno(const tamanho_cidade& t) {
    int n = t.tamx;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            matriz[x][y] = (mar == 1 && y >= t.primeira_fila_mar) ? TILE_SEA : TILE_CLEAR_TERRAIN;
            pop[x][y] = 0;
            taxas[x][y] = 0.0f;
        }
    // Lakes first, so that a tree never replaces one; a draw that hits water is drawn again.
    for (int i = 0; i < t.lagos; ++i) {
        int x, y;
        do sorteia_bloco(n, &x, &y);
        while (matriz[x][y] == TILE_LAKE || matriz[x][y] == TILE_SEA);
        matriz[x][y] = TILE_LAKE;
    }
    for (int i = 0; i < t.arvores; ++i) {
        int x, y;
        do sorteia_bloco(n, &x, &y);
        while (tile_has(matriz[x][y], TILE_NATURAL));
        matriz[x][y] = TILE_TREES;
    }
}

void zera_contadores() {
    dinheiro = 0.0f;
    credito = 0.0f;
    popularidade = 0.0f;
    dinheiro_ant = -1000.0f;   // the cash the first mandate is measured against
    populacao = pop_ant = ano = 0;
    ano_mandato = 0;
    marcax = -1;
    falta_policia = falta_escola = falta_hospital = falta_praca = falta_creche = falta_bus = 0;
    desmat = 0;
    tem_mar = mar;
    bombas = escolas = pracas = creches = prefeitura = buses = portos = policias = hospitais = 0;
    bancos = shoppings = supers = lojas = postos = restaurantes = hoteis = armazens = salas = 0;
    bomba_nova = 0;
}

}  // namespace

void nova_cidade(int command) {
    const tamanho_cidade* t = tamanho_do_comando(command);
    if (!t) return;
    aleatorio_semente(semente_do_relogio());
    TAMX = uint8_t(t->tamx);
    estx = -1;
    esty = -1;
    ult_ordem = 0;
    terreno(*t);
    zera_contadores();
    cidade_chegou(chegada::nova);
}

void opcao_costeira() {
    mar = mar == 1 ? 0 : 1;
    pf_check_menu_item(pf_get_menu(hmae), CMD_COASTAL, mar == 1);
    pf_draw_menu_bar(hmae);
}

void escolhe_nivel(int command) {
    int novo;
    switch (command) {
    case CMD_BEGINNER: novo = 0; break;
    case CMD_STANDARD: novo = 1; break;
    case CMD_ADVANCED: novo = 2; break;
    default: return;
    }
    nivel = uint8_t(novo);
    pf_menu m = pf_get_menu(hmae);
    pf_check_menu_item(m, CMD_BEGINNER, novo == 0);
    pf_check_menu_item(m, CMD_STANDARD, novo == 1);
    pf_check_menu_item(m, CMD_ADVANCED, novo == 2);
    pf_draw_menu_bar(hmae);
}
