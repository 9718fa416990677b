// The eighteen construction tools: selection, the tool bar and the construction click.
#pragma once
#include <cstdint>
#include <string>
#include "platform/types.h"

// One tool: its menu command, the tool bar button that selects it and the two lines the
// tool bar shows while it is selected.
struct ferramenta_info {
    int comando;        // menu command, kept in construtor
    int botao;          // tool bar button (its picture is botao + 1000)
    const char* nome;   // the tool bar's first line
    const char* preco;  // the tool bar's second line (empty for the lots)
};
// The eighteen tools in the order of the Tools menu.
extern const ferramenta_info ferramentas[18];
// nullptr when the command or button is not a tool's.
const ferramenta_info* ferramenta_de(int comando);
const ferramenta_info* ferramenta_do_botao(int botao);

bool e_ferramenta(int command);
// The tool tip of a tool: its name and its price, as the tool bar writes them.
std::string dica_da_ferramenta(const ferramenta_info& f);
// Gives each tool's item of the Tools menu its tool tip (at the main window's creation).
void poe_dicas_do_menu();
// A Tools menu command: selects the tool; the non-paved road also activates the open tool bar
// and gives the focus to its first button.
void seleciona_ferramenta(int command);
// Selects the tool without touching the focus: the tool bar's buttons and the year-end
// check that sends the player to build something. Writes the tool bar's two lines (when
// it is open), sets construtor, moves the check mark and redraws the menu bar.
void escolhe_ferramenta(int command);
// The command "Tools Bar", a new city and a load: opens the tool bar.
void abre_barra();
// The end of a game: destroys the tool bar. It opens again where it was.
void fecha_barra();
// The selected tool's button drawn pressed in, the others raised (when the bar is open).
void mostra_ferramenta_na_barra();
// The tool bar's dialog procedure.
bool PROCDLGBARRA(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
// What a construction click came to: nothing (no tool, or no block under the pointer), the
// tool's action, or its refusal (the box has been shown).
enum resultado_clique { CLIQUE_NADA, CLIQUE_ACEITO, CLIQUE_RECUSADO };
// A left press on the map at client pixel (px, py).
resultado_clique clique_construcao(int px, int py);
