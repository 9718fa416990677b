// The eighteen construction tools: selection, the tool bar and the construction click.
#pragma once

bool e_ferramenta(int command);
void seleciona_ferramenta(int command);
// Command 429 "Tools Bar", a new city and a load: opens the tool bar.
void abre_barra();
// The end of a game: destroys the tool bar.
void fecha_barra();
// A left press on the map at client pixel (px, py).
void clique_construcao(int px, int py);
