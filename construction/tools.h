// The eighteen construction tools: selection, the tool bar and the construction click.
#pragma once

bool e_ferramenta(int command);
void seleciona_ferramenta(int command);
// Command 429 "Tools Bar".
void abre_barra();
// A left press on the map at client pixel (px, py).
void clique_construcao(int px, int py);
