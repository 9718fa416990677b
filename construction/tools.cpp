// The eighteen construction tools and their selection from the menu, the tool bar or the year's end.
#include "construction/tools.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "resources/ids.h"

// Holds the table that ties each tool's menu command to its bar button and texts, and the
// functions that search it, build tips from it and switch the current tool. A choice from menu or
// bar ends in escolhe_ferramenta, which records the command in construtor, where the map click
// reads it. The prices here are only text: the amounts charged stand with the construction rules,
// so a changed price must be edited in both places. A missing row would compile and leave null
// texts for the loops to read.
const ferramenta_info ferramentas[18] = {
    {CMD_ROAD, ID_TOOL_ROAD, N_("Build a non-paved road"), N_("(1st.=D$50, other D$10)")},
    {CMD_PAVING, ID_TOOL_PAVING, N_("Build a road with paving stones"), N_("(1st.=D$60, over a road=D$10, other=D$20)")},
    {CMD_ASPHALT, ID_TOOL_ASPHALT, N_("Asphalt"), N_("(1st.=D$80, over a road=D$30, other D$40)")},
    {CMD_PORT, ID_TOOL_PORT, N_("Port Unit"), N_("(D$400)")},
    {CMD_REMOVE_PAVING, ID_TOOL_REMOVE_PAVING, N_("Remove paving stones"), N_("(D$1)")},
    {CMD_PUT_PAVING, ID_TOOL_PUT_PAVING, N_("Put paving stones"), N_("(D$5)")},
    {CMD_PUMP, ID_TOOL_PUMP, N_("Water pump"), N_("(D$20)")},
    {CMD_PARK, ID_TOOL_PARK, N_("Park"), N_("(D$50)")},
    {CMD_SCHOOL, ID_TOOL_SCHOOL, N_("School"), N_("(D$200)")},
    {CMD_CITY_HALL, ID_TOOL_CITY_HALL, N_("City Hall"), N_("(D$250)")},
    {CMD_NURSERY, ID_TOOL_NURSERY, N_("Nursery"), N_("(D$100)")},
    {CMD_POLICE, ID_TOOL_POLICE, N_("Police Department"), N_("(D$350)")},
    {CMD_BUS, ID_TOOL_BUS, N_("Bus Depot"), N_("(D$150)")},
    {CMD_HOSPITAL, ID_TOOL_HOSPITAL, N_("Hospital"), N_("(D$500)")},
    {CMD_POWER, ID_TOOL_POWER, N_("Power Lines"), N_("(D$3)")},
    {CMD_DEMOLISH, ID_TOOL_DEMOLISH, N_("Demolish and clean"), N_("(shopping center=D$20,building=D$10,tree=D$3,other=D$5)")},
    {CMD_RESIDENTIAL, ID_TOOL_RESIDENTIAL, N_("Delimit residential area"), ""},
    {CMD_COMMERCIAL, ID_TOOL_COMMERCIAL, N_("Delimit commercial area"), ""},
};

// The pointer leads into the static table, so the caller frees nothing.
const ferramenta_info* ferramenta_de(int comando) {
    for (const ferramenta_info& f : ferramentas)
        if (f.comando == comando) return &f;
    return nullptr;
}

// PROCDLGBARRA relies on nullptr here to go on and test for ID_CANCEL.
const ferramenta_info* ferramenta_do_botao(int botao) {
    for (const ferramenta_info& f : ferramentas)
        if (f.botao == botao) return &f;
    return nullptr;
}

bool e_ferramenta(int command) { return ferramenta_de(command) != nullptr; }

std::string dica_da_ferramenta(const ferramenta_info& f) {
    std::string dica = pf_tr(f.nome);
    // An empty price adds nothing, not even the space; untranslated, the pump gives "Water pump
    // (D$20)".
    if (*f.preco) dica += std::string(" ") + pf_tr(f.preco);
    return dica;
}

void poe_dicas_do_menu() {
    // The tips go on the menu of hmae, so that window must exist first.
    pf_menu m = pf_get_menu(hmae);
    for (const ferramenta_info& f : ferramentas) pf_set_menu_item_tip(m, f.comando, dica_da_ferramenta(f));
}

void escolhe_ferramenta(int command) {
    const ferramenta_info* f = ferramenta_de(command);
    if (!f) return;
    if (hDlgBarra) {
        pf_set_item_text(hDlgBarra, ID_TOOL_NAME, pf_tr(f->nome));
        pf_set_item_text(hDlgBarra, ID_TOOL_PRICE, pf_tr(f->preco));
    }
    // Must be set before the bar is refreshed, since mostra_ferramenta_na_barra presses the button
    // whose command equals construtor.
    construtor = int16_t(command);
    mostra_ferramenta_na_barra();
    pf_menu m = pf_get_menu(hmae);
    // Visiting all the tools also unchecks the previous one, so no record of it is needed.
    for (const ferramenta_info& t : ferramentas) pf_check_menu_item(m, t.comando, t.comando == command);
    pf_draw_menu_bar(hmae);
}

void seleciona_ferramenta(int command) {
    escolhe_ferramenta(command);
    // Kept out of escolhe_ferramenta because the bar's own buttons call that and then hand
    // activation back to the map.
    if (command == CMD_ROAD && hDlgBarra) {
        pf_set_active(hDlgBarra);
        pf_set_focus_item(hDlgBarra, ID_TOOL_ROAD);
    }
}
