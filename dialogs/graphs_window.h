// The graphs window: population, cash and popularity over the city's years, one panel at a
// time, switched by its three buttons or the arrow keys. Modeless; "Graphs" in the View menu
// opens it (or brings it forward), Escape or Close closes it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/types.h"

bool PROCDLGGRAFICOS(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng);
// The command "Graphs".
void abre_graficos();
void fecha_graficos();
// The history changed (a year's end, another city): the open window draws it again. The
// history itself calls it once the window has been opened.
void atualiza_graficos();

// The panels, in the order of the switch.
enum { GRAFICO_POPULACAO, GRAFICO_DINHEIRO, GRAFICO_POPULARIDADE, GRAFICOS };
int grafico_mostrado();
// The points of panel g: one (year, value) a year of the history.
struct ponto_grafico {
    int ano;
    double valor;
};
std::vector<ponto_grafico> pontos_do_grafico(int g);
// The window's status line: the years shown, or why the history starts late.
std::string status_dos_graficos();
