// The eighteen construction tools and their selection from the menu, the tool bar or the year's end.
#include "construction/tools.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "resources/ids.h"

const ferramenta_info ferramentas[18] = {
    {CMD_ROAD, ID_TOOL_ROAD, "Build a non-paved road", "(1st.=D$50, other D$10)"},
    {CMD_PAVING, ID_TOOL_PAVING, "Build a road with paving stones", "(1st.=D$60, over a road=D$10, other=D$20)"},
    {CMD_ASPHALT, ID_TOOL_ASPHALT, "Asphalt", "(1st.=D$80, over a road=D$30, other D$40)"},
    {CMD_PORT, ID_TOOL_PORT, "Port Unit", "(D$400)"},
    {CMD_REMOVE_PAVING, ID_TOOL_REMOVE_PAVING, "Remove paving stones", "(D$1)"},
    {CMD_PUT_PAVING, ID_TOOL_PUT_PAVING, "Put paving stones", "(D$5)"},
    {CMD_PUMP, ID_TOOL_PUMP, "Water pump", "(D$20)"},
    {CMD_PARK, ID_TOOL_PARK, "Park", "(D$50)"},
    {CMD_SCHOOL, ID_TOOL_SCHOOL, "School", "(D$200)"},
    {CMD_CITY_HALL, ID_TOOL_CITY_HALL, "City Hall", "(D$250)"},
    {CMD_NURSERY, ID_TOOL_NURSERY, "Nursery", "(D$100)"},
    {CMD_POLICE, ID_TOOL_POLICE, "Police Department", "(D$350)"},
    {CMD_BUS, ID_TOOL_BUS, "Bus Depot", "(D$150)"},
    {CMD_HOSPITAL, ID_TOOL_HOSPITAL, "Hospital", "(D$500)"},
    {CMD_POWER, ID_TOOL_POWER, "Power Lines", "(D$3)"},
    {CMD_DEMOLISH, ID_TOOL_DEMOLISH, "Demolish and clean", "(shopping center=D$20,building=D$10,tree=D$3,other=D$5)"},
    {CMD_RESIDENTIAL, ID_TOOL_RESIDENTIAL, "Delimit residential area", ""},
    {CMD_COMMERCIAL, ID_TOOL_COMMERCIAL, "Delimit commercial area", ""},
};

const ferramenta_info* ferramenta_de(int comando) {
    for (const ferramenta_info& f : ferramentas)
        if (f.comando == comando) return &f;
    return nullptr;
}

const ferramenta_info* ferramenta_do_botao(int botao) {
    for (const ferramenta_info& f : ferramentas)
        if (f.botao == botao) return &f;
    return nullptr;
}

bool e_ferramenta(int command) { return ferramenta_de(command) != nullptr; }

std::string dica_da_ferramenta(const ferramenta_info& f) {
    std::string dica = f.nome;
    if (*f.preco) dica += std::string(" ") + f.preco;
    return dica;
}

void poe_dicas_do_menu() {
    pf_menu m = pf_get_menu(hmae);
    for (const ferramenta_info& f : ferramentas) pf_set_menu_item_tip(m, f.comando, dica_da_ferramenta(f));
}

void escolhe_ferramenta(int command) {
    const ferramenta_info* f = ferramenta_de(command);
    if (!f) return;
    if (hDlgBarra) {
        pf_set_item_text(hDlgBarra, ID_TOOL_NAME, f->nome);
        pf_set_item_text(hDlgBarra, ID_TOOL_PRICE, f->preco);
    }
    construtor = int16_t(command);
    mostra_ferramenta_na_barra();
    pf_menu m = pf_get_menu(hmae);
    for (const ferramenta_info& t : ferramentas) pf_check_menu_item(m, t.comando, t.comando == command);
    pf_draw_menu_bar(hmae);
}

void seleciona_ferramenta(int command) {
    escolhe_ferramenta(command);
    if (command == CMD_ROAD && hDlgBarra) {
        pf_set_active(hDlgBarra);
        pf_set_focus_item(hDlgBarra, ID_TOOL_ROAD);
    }
}
