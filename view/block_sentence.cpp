// The sentence a screen reader reads for a block of the map. Every sentence comes whole from one
// format string, so it can be translated as a sentence; a block may add more sentences (its
// power and link, the entrance, the red mark), each whole too.
#include "view/block_sentence.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "view/text_format.h"

namespace {

// A road: its surface, whether it carries power lines and whether the walk from the entrance
// reaches it.
const char* const kEstradas[3][2][2] = {
    {{"Non-paved road, not powered, not linked to the entrance.",
      "Non-paved road, not powered, linked to the entrance."},
     {"Non-paved road, powered, not linked to the entrance.", "Non-paved road, powered, linked to the entrance."}},
    {{"Paving stone road, not powered, not linked to the entrance.",
      "Paving stone road, not powered, linked to the entrance."},
     {"Paving stone road, powered, not linked to the entrance.",
      "Paving stone road, powered, linked to the entrance."}},
    {{"Asphalt road, not powered, not linked to the entrance.", "Asphalt road, not powered, linked to the entrance."},
     {"Asphalt road, powered, not linked to the entrance.", "Asphalt road, powered, linked to the entrance."}},
};

// Any other block that people use: whether a road with power lines touches it, and whether it
// touches a road that the walk from the entrance reaches.
const char* const kEstado[2][2] = {
    {"Not powered, not linked to the entrance.", "Not powered, linked to the entrance."},
    {"Powered, not linked to the entrance.", "Powered, linked to the entrance."},
};

// The commerce of one block, taxed by its own rate.
struct comercio {
    tile_code codigo;
    const char* frase;   // tax, years of life left
};
const comercio comercios[] = {
    {TILE_BANK, "Bank, tax D$ %.2f, %d years of life left."},
    {TILE_SUPERMARKET, "Supermarket, tax D$ %.2f, %d years of life left."},
    {TILE_SHOP, "Shop, tax D$ %.2f, %d years of life left."},
    {TILE_GAS_STATION, "Gas station, tax D$ %.2f, %d years of life left."},
    {TILE_SMALL_MARKET, "Small market, tax D$ %.2f, %d years of life left."},
    {TILE_HOTEL, "Hotel, tax D$ %.2f, %d years of life left."},
    {TILE_RESTAURANT, "Restaurant, tax D$ %.2f, %d years of life left."},
};

// Blocks said by their name alone, followed by their power and link when `estado` is set.
struct simples {
    tile_code codigo;
    const char* frase;
    bool estado;
};
const simples simples_[] = {
    {TILE_CLEAR_TERRAIN, "Clear terrain.", false},
    {TILE_LAKE, "Lake.", false},
    {TILE_SEA, "Sea.", false},
    {TILE_TREES, "Trees.", false},
    {TILE_RESIDENTIAL_LOT, "Residential lot.", true},
    {TILE_COMMERCIAL_LOT, "Commercial lot.", true},
    {TILE_WATER_PUMP, "Water pump.", true},
    {TILE_PUBLIC_SCHOOL, "Public school.", true},
    {TILE_PUBLIC_PARK, "Public park.", true},
    {TILE_POLICE_DEPARTMENT, "Police department.", true},
    {TILE_PUBLIC_HOSPITAL, "Public hospital.", true},
    {TILE_NURSERY, "Nursery.", true},
    {TILE_CITY_HALL, "City hall.", true},
    {TILE_PORT_UNIT, "Port unit.", true},
    {TILE_BUS_DEPOT, "Bus depot.", true},
};

const char* const kShopping[SHOPPING_PIECES] = {
    "Shopping center, west part, tax D$ %.2f, %d years of life left.",
    "Shopping center, middle part, tax D$ %.2f, %d years of life left.",
    "Shopping center, east part, tax D$ %.2f, %d years of life left.",
};

// West, east, south, north: does a road with power lines touch block (x, y)?
bool toca_luz(int x, int y) {
    const int vizinhos[4][2] = {{x - 1, y}, {x + 1, y}, {x, y + 1}, {x, y - 1}};
    for (const auto& v : vizinhos)
        if (na_cidade(v[0], v[1]) && is_powered_road(matriz[v[0]][v[1]])) return true;
    return false;
}

// What stands on the block, with its figures; `estado` tells whether its power and link follow.
std::string o_que_ha(int x, int y, bool* estado) {
    const int codigo = matriz[x][y];
    const int vida = vida_util[x][y], unidades = pop[x][y], pisos = andares[x][y];
    const double taxa = double(taxas[x][y]);
    *estado = true;
    if (is_road(codigo)) {
        *estado = false;
        int superficie = tile_has(codigo, TILE_ASPHALT) ? 2 : tile_has(codigo, TILE_PAVING_STONES) ? 1 : 0;
        return kEstradas[superficie][is_powered_road(codigo)][perc[x][y] != 0];
    }
    for (const simples& s : simples_)
        if (s.codigo == codigo) {
            *estado = s.estado;
            return s.frase;
        }
    for (const comercio& c : comercios)
        if (c.codigo == codigo) return texto_formatado(c.frase, taxa, vida);
    switch (codigo) {
    case TILE_HOUSE:
        return texto_formatado("House, %d inhabitants, tax D$ %.2f, %d years of life left.", unidades,
                               unidades * taxa, vida);
    case TILE_RESIDENTIAL_BUILDING:
        return texto_formatado("Residential building, %d floors, %d inhabitants, tax D$ %.2f, %d years of life left.",
                               pisos, unidades, unidades * taxa, vida);
    case TILE_OFFICE_BUILDING:
        return texto_formatado("Office building, %d floors, tax D$ %.2f, %d years of life left.", pisos,
                               unidades * taxa, vida);
    default: break;
    }
    if (int peca = shopping_piece(codigo); peca >= 0) {
        // The center's taxes are kept on its west block.
        const int oeste = x - peca;
        const double imposto = oeste >= 0 ? double(taxas[oeste][y]) : 0.0;
        return texto_formatado(kShopping[peca], imposto, vida);
    }
    // A code that no tile has (a damaged city file).
    *estado = false;
    return texto_formatado("Unknown block %d.", codigo);
}

}  // namespace

std::string frase_do_bloco(int x, int y) {
    if (!na_cidade(x, y)) return std::string();
    bool estado = false;
    std::string frase = o_que_ha(x, y, &estado);
    if (estado) frase += std::string(" ") + kEstado[toca_luz(x, y)][estrada[x][y] != 0];
    if (x == estx && y == esty) frase += " The city's entrance.";
    if (x == marcax && y == marcay) frase += " Marked with a red cross.";
    return frase;
}
