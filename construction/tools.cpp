// The eighteen construction tools and their selection from the menu, the tool bar or the year's end.
#include "construction/tools.h"
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/window.h"

const ferramenta_info ferramentas[18] = {
    {401, 801, "Build a non-paved road", "(1st.=D$50, other D$10)"},
    {402, 802, "Build a road with paving stones", "(1st.=D$60, over a road=D$10, other=D$20)"},
    {403, 805, "Asphalt", "(1st.=D$80, over a road=D$30, other D$40)"},
    {434, 817, "Port Unit", "(D$400)"},
    {409, 803, "Remove paving stones", "(D$1)"},
    {410, 804, "Put paving stones", "(D$5)"},
    {407, 806, "Water pump", "(D$20)"},
    {424, 810, "Park", "(D$50)"},
    {422, 807, "School", "(D$200)"},
    {432, 816, "City Hall", "(D$250)"},
    {431, 815, "Nursery", "(D$100)"},
    {425, 808, "Police Department", "(D$350)"},
    {435, 818, "Bus Depot", "(D$150)"},
    {426, 809, "Hospital", "(D$500)"},
    {408, 811, "Power Lines", "(D$3)"},
    {411, 812, "Demolish and clean", "(shopping center=D$20,building=D$10,tree=D$3,other=D$5)"},
    {406, 813, "Delimit residential area", ""},
    {421, 814, "Delimit commercial area", ""},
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

void escolhe_ferramenta(int command) {
    const ferramenta_info* f = ferramenta_de(command);
    if (!f) return;
    if (hDlgBarra) {
        pf_set_item_text(hDlgBarra, 500, f->nome);
        pf_set_item_text(hDlgBarra, 501, f->preco);
    }
    construtor = int16_t(command);
    pf_menu m = pf_get_menu(hmae);
    for (const ferramenta_info& t : ferramentas) pf_check_menu_item(m, t.comando, t.comando == command);
    pf_draw_menu_bar(hmae);
}

void seleciona_ferramenta(int command) {
    escolhe_ferramenta(command);
    if (command == 401 && hDlgBarra) {
        pf_set_active(hDlgBarra);
        pf_set_focus_item(hDlgBarra, 801);
    }
}
