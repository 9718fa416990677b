// Writes the sample city "abert.cid" shown at the first start: a coastal 40x40 town laid out
// below, its blocks filled in as the year's growth would have left them, and written with the
// game's own city file writer. The same bytes come out on every run.
#include <cstdio>
#include <cstring>
#include <string>
#include "model/city_state.h"
#include "model/road_walk.h"
#include "persistence/city_format.h"

namespace {

// The town, one row per line from the north edge, one character per block from the west edge.
//   .  clear terrain     T  trees             ~  lake              S  sea
//   =  powered asphalt, west-east     |  powered asphalt, north-south
//   +  powered paving stones (crossings)      #  paving stones
//   -  non-paved road, west-east      :  non-paved road, north-south
//   r  residential lot   h  house             B  residential building
//   c  commercial lot    s  shop   f  restaurant   k  small market   $  bank   g  gas station
//   m  supermarket       l  hotel  o  office building  < ^ >  the three blocks of a shopping center
//   P  water pump        E  school  K  park   H  hospital   O  police department   N  nursery
//   C  city hall         D  bus depot         U  port unit
// The entrance is the avenue's west end, (0, 3).
const char* const mapa[40] = {
    "......TTP|h...TTT~~TTT..T.~.~T..........",
    "....TTTTB|hTT.T.TT.TTT.T.T..T...TT......",
    "chBsfk$gm|<^>loshsfk$gmlhossfkhc....T...",
    "==+======+======+=======+======-cT.T....",
    "cB|P$gmlo|CssfkE|K$gmlos|Psfk$g:P.....T~",
    ".h|h.TT.h|B~TT~h|c.TTT.h|BT..~h:c....T.~",
    ".P|hTT..c|B.TT.h|hTTTTTh|B....h:h.T.....",
    ".P|c...Th|B.TT.h|h.T..~c|BT...h:c.......",
    ".h|hPBhrh|KBhhcB|HhhPBhr|hhhTrh:h.......",
    "~B+======+======+=======+======-r.......",
    "TP|hcBhhO|hBhrhB|PhcBhhK|hhhTrP:h.......",
    ".B|hTTT.r|hT..TB|hTTTTTh|c..T.h:r.....T.",
    "TB|PTT.Th|hT.T~B|hT~..Tr|h...~h:h.......",
    "TB|PT~.Th|c..TTB|hTT.T.h|h.....T......~.",
    "TB|EhrhBP|NhcBhh|hBhrhBP|h...T......~...",
    "Tc+======+======+=======+B...T..........",
    "T.hhhBhrP|hBPhcD|BhhhBhrh....T..........",
    "...T....r|r..~.P|h...~..T....T....T.....",
    "~..~....h|TTT.Th|rT...~......T.~........",
    "..~.....r|r.T.Th|h~......T.T~...T...~...",
    "....~...E|TrPrhh|r.......TT.T...T.....T~",
    "~...~...r+######+h...T.......T......T.T.",
    ".........hTrhrhP|r.....TT..T....TT...T.T",
    ".T...TT.....T.Th|h.....T...........T.T..",
    ".~T.T...T.T...Th|r.................~T...",
    ".T..TT~........h|hT...T......T..........",
    "T..T.T.........h|rPrhhTr.........~..T.T.",
    ".........T.....h|-------hT..............",
    "...TT........T.h|rhrhhT:h..............T",
    ".......T.......h|h....r:h...T...........",
    "..TT........T..h|r....T:h.....T.~T~.T...",
    "......TTT.....Th|h...Tr:h......T...T....",
    "..........T...Th|r.T...r..T..T..T....T..",
    "..T....T.......h|hTT.........~..........",
    "~..T....T...~..h|r.T......~...TT........",
    "...~..T.....T.Th|h..T.............T.....",
    "...~.....TT.~..U|U..............~T..TT..",
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
};

int codigo(char c) {
    switch (c) {
    case '.': return 100;
    case '-': return 101;
    case ':': return 102;
    case '#': return 103;
    case '|': return 108;
    case '=': return 109;
    case '+': return 110;
    case 'r': return 111;
    case 'h': return 112;
    case 'B': return 113;
    case 'P': return 114;
    case '$': return 115;
    case 'E': return 116;
    case 'm': return 117;
    case 'c': return 118;
    case 's': return 119;
    case 'o': return 120;
    case 'g': return 121;
    case 'k': return 122;
    case 'K': return 123;
    case 'O': return 124;
    case 'H': return 125;
    case '~': return 126;
    case 'l': return 127;
    case 'f': return 128;
    case '<': return 129;
    case '^': return 130;
    case '>': return 131;
    case 'T': return 135;
    case 'N': return 136;
    case 'C': return 137;
    case 'S': return 138;
    case 'U': return 139;
    case 'D': return 140;
    default: return -1;
    }
}

// A small generator of its own, so that the town does not change with the game's.
uint32_t g_estado = 20240611u;
int r(int n) {
    g_estado = g_estado * 1103515245u + 12345u;
    return int(((g_estado >> 16) & 0x7FFF) * uint32_t(n) / 32768u);
}

bool dentro(int x, int y) { return x >= 0 && y >= 0 && x < TAMX && y < TAMX; }

// The best road beside a block, as the year's re-rating judges it: 101, 103, 104, 106, 110
// or 109 (the last group found wins), 0 without a road.
int melhor_estrada(int x, int y) {
    static const int dx[] = {-1, 1, 0, 0}, dy[] = {0, 0, 1, -1};
    bool tem[6] = {};
    for (int k = 0; k < 4; ++k) {
        int nx = x + dx[k], ny = y + dy[k];
        if (!dentro(nx, ny)) continue;
        switch (matriz[nx][ny]) {
        case 101: case 102: tem[0] = true; break;
        case 103: tem[1] = true; break;
        case 104: case 105: tem[2] = true; break;
        case 106: case 107: tem[3] = true; break;
        case 110: tem[4] = true; break;
        case 108: case 109: tem[5] = true; break;
        }
    }
    static const int grupo[] = {101, 103, 104, 106, 110, 109};
    int achou = 0;
    for (int k = 0; k < 6; ++k)
        if (tem[k]) achou = grupo[k];
    return achou;
}

float taxa_de_casa(int achou) {
    switch (achou) {
    case 101: return 0.30f;
    case 103: return 0.35f;
    case 104: case 106: return 0.45f;
    case 110: return 0.65f;
    default: return 0.75f;
    }
}

// The yearly tax of a commerce block beside a powered asphalt (109) or paving-stone (110) road.
float taxa_de_comercio(int code, int achou) {
    bool asfalto = achou == 109;
    switch (code) {
    case 122: return float((asfalto ? 10 : 5) + r(6));
    case 119: case 128: return float((asfalto ? 15 : 10) + r(11));
    case 121: return float((asfalto ? 27 : 17) + r(11));
    case 117: return float((asfalto ? 40 : 25) + r(11));
    case 127: return float((asfalto ? 25 : 15) + r(11));
    case 115: return float((asfalto ? 70 : 45) + r(11));
    case 129: return float((asfalto ? 90 : 60) + r(21));
    default: return 0.0f;
    }
}

bool falha(const char* o_que, int x, int y) {
    std::fprintf(stderr, "make_sample_city: %s at (%d, %d)\n", o_que, x, y);
    return false;
}

// Lays the town out and fills in its blocks and totals; false when the map breaks a rule.
bool constroi() {
    city_state_reset();
    TAMX = 40;
    tem_mar = 1;
    for (int y = 0; y < TAMX; ++y) {
        if (std::strlen(mapa[y]) != size_t(TAMX)) return falha("row of the wrong length", 0, y);
        for (int x = 0; x < TAMX; ++x) {
            int c = codigo(mapa[y][x]);
            if (c < 0) return falha("unknown block", x, y);
            matriz[x][y] = uint8_t(c);
            pop[x][y] = andares[x][y] = vida_util[x][y] = 0;
            taxas[x][y] = 0.0f;
        }
    }
    estx = 0;
    esty = 3;

    int habitantes = 0;
    for (int x = 0; x < TAMX; ++x)
        for (int y = 0; y < TAMX; ++y) {
            int c = matriz[x][y];
            int achou = melhor_estrada(x, y);
            bool comercio = c == 115 || c == 117 || (c >= 119 && c <= 122) || c == 127 || c == 128 || c == 129;
            bool publico = c == 114 || c == 116 || c == 123 || c == 124 || c == 125 || c == 136 ||
                           c == 137 || c == 139 || c == 140;
            if ((comercio || c == 113 || (publico && c != 114)) && achou != 109 && achou != 110)
                return falha("needs a powered paved road", x, y);
            if ((c == 112 || c == 111 || c == 118 || c == 114) && achou == 0)
                return falha("touches no road", x, y);
            switch (c) {
            case 103: case 110: vida_util[x][y] = uint8_t(4 + r(7)); break;
            case 108: case 109: vida_util[x][y] = uint8_t(9 + r(12)); break;
            case 112:
                pop[x][y] = uint8_t(1 + r(5));
                taxas[x][y] = taxa_de_casa(achou);
                vida_util[x][y] = uint8_t(6 + r(21));
                break;
            case 113: {
                int e = r(10);
                andares[x][y] = uint8_t(achou == 109 && e < 2 ? 9 + r(2) : e < 5 ? 6 + r(3) : 2 + r(4));
                int p = 0;
                for (int f = 0; f < andares[x][y]; ++f) p += 2 + r(5);
                pop[x][y] = uint8_t(p);
                taxas[x][y] = achou == 109 ? 0.75f : 0.65f;
                vida_util[x][y] = uint8_t(6 + r(21));
                break;
            }
            case 120: {
                andares[x][y] = uint8_t(2 + r(5));
                int p = 0;
                for (int f = 0; f < andares[x][y]; ++f) p += 2 + r(5);
                pop[x][y] = uint8_t(p);
                taxas[x][y] = achou == 109 ? 0.85f : 0.75f;
                vida_util[x][y] = uint8_t(6 + r(10));
                break;
            }
            case 129:
                if (!dentro(x + 2, y) || matriz[x + 1][y] != 130 || matriz[x + 2][y] != 131)
                    return falha("shopping center not in three blocks", x, y);
                pop[x][y] = 1;
                taxas[x][y] = taxa_de_comercio(c, achou);
                vida_util[x][y] = uint8_t(12 + r(14));
                break;
            case 130: case 131: vida_util[x][y] = uint8_t(12 + r(14)); break;
            case 139: pop[x][y] = 1; break;
            default:
                if (comercio) {
                    pop[x][y] = 1;
                    taxas[x][y] = taxa_de_comercio(c, achou);
                    vida_util[x][y] = uint8_t(6 + r(10));
                }
                break;
            }
            if (c == 112 || c == 113) habitantes += pop[x][y];
            switch (c) {
            case 114: ++bombas; break;
            case 115: ++bancos; break;
            case 116: ++escolas; break;
            case 117: ++supers; break;
            case 119: ++lojas; break;
            case 120: ++salas; break;
            case 121: ++postos; break;
            case 122: ++armazens; break;
            case 123: ++pracas; break;
            case 124: ++policias; break;
            case 125: ++hospitais; break;
            case 127: ++hoteis; break;
            case 128: ++restaurantes; break;
            case 129: ++shoppings; break;
            case 136: ++creches; break;
            case 137: ++prefeitura; break;
            case 139: ++portos; break;
            case 140: ++buses; break;
            }
        }
    populacao = int16_t(habitantes);

    // Every building must be linked with the entrance, as the year's end demands.
    refaz_percurso();
    for (int x = 0; x < TAMX; ++x)
        for (int y = 0; y < TAMX; ++y) {
            int c = matriz[x][y];
            bool natural = c == 100 || c == 126 || c == 135 || c == 138;
            bool rua = c >= 101 && c <= 110;
            if (!natural && !rua && !estrada[x][y]) return falha("not linked with the entrance", x, y);
            if (rua && !perc[x][y]) return falha("road not linked with the entrance", x, y);
        }

    // Seven years old, in the third year of the second mandate.
    ano = 7;
    ano_mandato = 3;
    pop_ant = int16_t(habitantes * 3 / 4);
    dinheiro = 2315.40f;
    dinheiro_ant = 1480.75f;
    credito = 12.00f;
    popularidade = 68.5f;
    desmat = 4;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_city FILE\n");
        return 2;
    }
    if (!constroi()) return 1;
    if (!grava_arquivo_cidade(argv[1], bytes_cidade(cidade_atual()))) {
        std::fprintf(stderr, "make_sample_city: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
