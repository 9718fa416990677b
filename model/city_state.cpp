// The city's globals with their start-up values.
#include "model/city_state.h"
#include <cfloat>
#include <cmath>
#include <cstring>
#include "model/city_history.h"
#include "model/tile_catalogue.h"

uint8_t matriz[GRADE][GRADE];
uint8_t pop[GRADE][GRADE];
float taxas[GRADE][GRADE];
uint8_t andares[GRADE][GRADE];
uint8_t vida_util[GRADE][GRADE];
uint8_t estrada[GRADE][GRADE];
uint8_t perc[GRADE][GRADE];
// 1600 entries, room for each block of the largest grid once.
bloco_xy ordem[GRADE * GRADE];
int16_t ult_ordem;

uint8_t TAMX = 40;
uint8_t tem_mar, mar;
uint8_t nivel = 1;
int16_t estx = -1, esty = -1;
float dinheiro, credito;
float dinheiro_ant = -1000.0f;
float popularidade;
int16_t populacao, pop_ant, ano;
uint8_t ano_mandato, desmat;
uint8_t bomba_nova;
uint8_t falta_escola, falta_praca, falta_creche, falta_bus, falta_policia, falta_hospital;
int16_t marcax = -1, marcay = -1;
uint8_t bombas, escolas, pracas, policias, hospitais, creches, buses, portos, prefeitura;
uint8_t bancos, supers, lojas, salas, postos, armazens, hoteis, restaurantes, shoppings;

int16_t construtor;
int16_t blocox = -1, blocoy = -1;
int16_t mapa_dados;
int16_t pos_scroll = -1;
int16_t cxBloco, cyBloco;
uint8_t demolir_shop;
int16_t demolir_est;
int16_t perc_ordem, perc_ant;
int16_t navio_posx, navio_posy, navio_antx;
uint8_t gravar, counter;
char arquivos[100][100];
std::string szDirec;
int ultimo;
uint8_t em_jogo;
int16_t fim;
pf_rect retang;
pf_rect lugar_barra;

pf_window hmae;
uintptr_t hcopia;
pf_window hDlgBarra, hScroll, hGraficos;
pf_accel hAtalho;
pf_picture hcarroh, hcarrov, hnavio, hcarro;
pf_pointer cur_atual;
pf_picture obj;
pf_pen vermelho;
const char szNomeAplic[] = "TerraCidadela 2.1";

// Repeats by hand the start-up values above, so a global added there needs its line here too.
// Handles are only set to 0; nothing is closed or freed.
void city_state_reset() {
    // Zero lies outside the tile codes 100 to 140, so the grid holds no valid tile until a city is
    // made or loaded.
    std::memset(matriz, 0, sizeof matriz);
    std::memset(pop, 0, sizeof pop);
    std::memset(taxas, 0, sizeof taxas);
    std::memset(andares, 0, sizeof andares);
    std::memset(vida_util, 0, sizeof vida_util);
    std::memset(estrada, 0, sizeof estrada);
    std::memset(perc, 0, sizeof perc);
    std::memset(ordem, 0, sizeof ordem);
    ult_ordem = 0;
    TAMX = 40;
    tem_mar = mar = 0;
    nivel = 1;
    estx = esty = -1;
    dinheiro = credito = 0.0f;
    dinheiro_ant = -1000.0f;
    popularidade = 0.0f;
    populacao = pop_ant = ano = 0;
    ano_mandato = desmat = 0;
    bomba_nova = 0;
    falta_escola = falta_praca = falta_creche = falta_bus = falta_policia = falta_hospital = 0;
    marcax = marcay = -1;
    bombas = escolas = pracas = policias = hospitais = creches = buses = portos = prefeitura = 0;
    bancos = supers = lojas = salas = postos = armazens = hoteis = restaurantes = shoppings = 0;
    construtor = 0;
    blocox = blocoy = -1;
    mapa_dados = 0;
    // The history's follower stays registered and is told at once, in the middle of the reset: the
    // fields set above are already new, while the handles below still hold their old values.
    historia_recomeca(0, "");
    pos_scroll = -1;
    cxBloco = cyBloco = 0;
    demolir_shop = 0;
    demolir_est = 0;
    perc_ordem = perc_ant = 0;
    navio_posx = navio_posy = navio_antx = 0;
    gravar = counter = 0;
    std::memset(arquivos, 0, sizeof arquivos);
    szDirec.clear();
    ultimo = 0;
    em_jogo = 0;
    fim = 0;
    retang = pf_rect{};
    lugar_barra = pf_rect{};
    hmae = 0;
    hcopia = 0;
    hDlgBarra = hScroll = hGraficos = 0;
    hAtalho = 0;
    hcarroh = hcarrov = hnavio = hcarro = 0;
    cur_atual = 0;
    obj = 0;
    vermelho = 0;
}

double imposto_do_bloco(int x, int y, int area_com) {
    if (pop[x][y] == 0) return 0.0;
    // A port unit's own pop only has to be nonzero; its amount and its rate play no part. With
    // 2000 inhabitants and 50 commerce blocks it yields 200 * 5 = 1000. Dividing by 10.0 keeps
    // fractions that integer division would drop.
    return matriz[x][y] == TILE_PORT_UNIT ? double(populacao) / 10.0 * double(area_com) / 10.0
                                          : double(pop[x][y]) * double(taxas[x][y]);
}

void subtrai_populacao(int habitantes) {
    int v = populacao - habitantes;
    // Taking 50 from 30 gives -20, which becomes 0; a count already at -5 stays -5 rather than
    // being raised or sinking further. The difference is held in an int, so it is judged before
    // narrowing to 16 bits.
    if (v < 0) v = populacao < 0 ? populacao : 0;   // a count read from a file may be off
    populacao = int16_t(v);
}

float em_dinheiro(double valor) {
    // Must be tested by itself: every ordered comparison with not-a-number is false, so it would
    // slip through both limits below.
    if (std::isnan(valor)) return 0.0f;
    // Compared as double, before narrowing, because converting a value beyond float's range is
    // undefined in C++. An amount of 1e39 comes back as FLT_MAX, and so does positive infinity.
    if (valor > double(FLT_MAX)) return FLT_MAX;
    if (valor < -double(FLT_MAX)) return -FLT_MAX;
    return float(valor);
}
