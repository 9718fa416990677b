// A city that loses the election of its fourth budget: nobody lives in it (0% on Advanced),
// and the year passed next is the mandate's last. The caller sets `ultimo` (the bar) itself.
#pragma once
#include "model/city_state.h"

inline void cidade_que_perde_a_eleicao() {
    for (int x = 0; x < GRADE; ++x)
        for (int y = 0; y < GRADE; ++y) matriz[x][y] = 100, pop[x][y] = 0;
    estx = esty = -1;
    populacao = pop_ant = 0;
    ano = 3;
    ano_mandato = 3;
    nivel = 2;
}
