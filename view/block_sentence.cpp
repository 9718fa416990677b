// The sentence a screen reader reads for a block of the map. Every sentence comes whole from one
// format string, so it can be translated as a sentence; a block may add more sentences (its
// power and link, the entrance, the red mark), each whole too.
#include "view/block_sentence.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "platform/translate.h"
#include "view/text_format.h"

namespace {

// A road: its surface, whether it carries power lines and whether the walk from the entrance
// reaches it.
const char* const kEstradas[3][2][2] = {
    {{N_("Non-paved road, not powered, not linked to the entrance."),
      N_("Non-paved road, not powered, linked to the entrance.")},
     {N_("Non-paved road, powered, not linked to the entrance."), N_("Non-paved road, powered, linked to the entrance.")}},
    {{N_("Paving stone road, not powered, not linked to the entrance."),
      N_("Paving stone road, not powered, linked to the entrance.")},
     {N_("Paving stone road, powered, not linked to the entrance."),
      N_("Paving stone road, powered, linked to the entrance.")}},
    {{N_("Asphalt road, not powered, not linked to the entrance."), N_("Asphalt road, not powered, linked to the entrance.")},
     {N_("Asphalt road, powered, not linked to the entrance."), N_("Asphalt road, powered, linked to the entrance.")}},
};

// Any other block that people use: whether a road with power lines touches it, and whether it
// touches a road that the walk from the entrance reaches.
const char* const kEstado[2][2] = {
    {N_("Not powered, not linked to the entrance."), N_("Not powered, linked to the entrance.")},
    {N_("Powered, not linked to the entrance."), N_("Powered, linked to the entrance.")},
};

// The commerce of one block, taxed by its own rate.
struct comercio {
    tile_code codigo;
    const char* frase;   // tax, years of life left
};
const comercio comercios[] = {
    {TILE_BANK, N_("Bank, tax D$ %1, %2 years of life left.")},
    {TILE_SUPERMARKET, N_("Supermarket, tax D$ %1, %2 years of life left.")},
    {TILE_SHOP, N_("Shop, tax D$ %1, %2 years of life left.")},
    {TILE_GAS_STATION, N_("Gas station, tax D$ %1, %2 years of life left.")},
    {TILE_SMALL_MARKET, N_("Small market, tax D$ %1, %2 years of life left.")},
    {TILE_HOTEL, N_("Hotel, tax D$ %1, %2 years of life left.")},
    {TILE_RESTAURANT, N_("Restaurant, tax D$ %1, %2 years of life left.")},
};

// Blocks said by their name alone, followed by their power and link when `estado` is set.
struct simples {
    tile_code codigo;
    const char* frase;
    bool estado;
};
const simples simples_[] = {
    {TILE_CLEAR_TERRAIN, N_("Clear terrain."), false},
    {TILE_LAKE, N_("Lake."), false},
    {TILE_SEA, N_("Sea."), false},
    {TILE_TREES, N_("Trees."), false},
    {TILE_RESIDENTIAL_LOT, N_("Residential lot."), true},
    {TILE_COMMERCIAL_LOT, N_("Commercial lot."), true},
    {TILE_WATER_PUMP, N_("Water pump."), true},
    {TILE_PUBLIC_SCHOOL, N_("Public school."), true},
    {TILE_PUBLIC_PARK, N_("Public park."), true},
    {TILE_POLICE_DEPARTMENT, N_("Police department."), true},
    {TILE_PUBLIC_HOSPITAL, N_("Public hospital."), true},
    {TILE_NURSERY, N_("Nursery."), true},
    {TILE_CITY_HALL, N_("City hall."), true},
    {TILE_PORT_UNIT, N_("Port unit."), true},
    {TILE_BUS_DEPOT, N_("Bus depot."), true},
};

const char* const kShopping[SHOPPING_PIECES] = {
    N_("Shopping center, west part, tax D$ %1, %2 years of life left."),
    N_("Shopping center, middle part, tax D$ %1, %2 years of life left."),
    N_("Shopping center, east part, tax D$ %1, %2 years of life left."),
};

// The count that chooses a sentence's plural form (a damaged file's negative count as many).
unsigned long plural_de(int n) { return n < 0 ? 2ul : static_cast<unsigned long>(n); }

// A figure in D$, as the game writes money.
std::string dinheiro_de(double v) { return texto_formatado("%.2f", v); }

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
        return pf_tr(kEstradas[superficie][is_powered_road(codigo)][perc[x][y] != 0]);
    }
    for (const simples& s : simples_)
        if (s.codigo == codigo) {
            *estado = s.estado;
            return pf_tr(s.frase);
        }
    for (const comercio& c : comercios)
        if (c.codigo == codigo) return pf_trf(c.frase, {dinheiro_de(taxa), std::to_string(vida)});
    switch (codigo) {
    // The English sentences say "inhabitants" for one as well, as the game always has; a
    // catalogue gives its own language's form for the count.
    case TILE_HOUSE:
        return pf_trnf("House, %1 inhabitants, tax D$ %2, %3 years of life left.",
                       "House, %1 inhabitants, tax D$ %2, %3 years of life left.", plural_de(unidades),
                       {std::to_string(unidades), dinheiro_de(unidades * taxa), std::to_string(vida)});
    case TILE_RESIDENTIAL_BUILDING:
        return pf_trnf("Residential building, %1 floors, %2 inhabitants, tax D$ %3, %4 years of life left.",
                       "Residential building, %1 floors, %2 inhabitants, tax D$ %3, %4 years of life left.",
                       plural_de(unidades),
                       {std::to_string(pisos), std::to_string(unidades), dinheiro_de(unidades * taxa),
                        std::to_string(vida)});
    case TILE_OFFICE_BUILDING:
        return pf_trf(N_("Office building, %1 floors, tax D$ %2, %3 years of life left."),
                      {std::to_string(pisos), dinheiro_de(unidades * taxa), std::to_string(vida)});
    default: break;
    }
    if (int peca = shopping_piece(codigo); peca >= 0) {
        // The center's taxes are kept on its west block.
        const int oeste = x - peca;
        const double imposto = oeste >= 0 ? double(taxas[oeste][y]) : 0.0;
        return pf_trf(kShopping[peca], {dinheiro_de(imposto), std::to_string(vida)});
    }
    // A code that no tile has (a damaged city file).
    *estado = false;
    return pf_trf(N_("Unknown block %1."), {std::to_string(codigo)});
}

}  // namespace

std::string frase_do_bloco(int x, int y) {
    if (!na_cidade(x, y)) return std::string();
    bool estado = false;
    std::string frase = o_que_ha(x, y, &estado);
    if (estado) frase += std::string(" ") + pf_tr(kEstado[toca_luz(x, y)][estrada[x][y] != 0]);
    if (x == estx && y == esty) frase += std::string(" ") + pf_tr(N_("The city's entrance."));
    if (x == marcax && y == marcay) frase += std::string(" ") + pf_tr(N_("Marked with a red cross."));
    return frase;
}
