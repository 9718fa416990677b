// The traffic and ship animation (cars and ship come with the map).
#include "shell/animation.h"

void animacao_tick() {}
void para_trafego() {}
void reinicia_trafego() {}
void posiciona_navio() {}
