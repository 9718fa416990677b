// The history of the city being played: at each year's end the figures of that year, kept in
// memory while the city is played and written beside its file (persistence/history_file.h).
#pragma once
#include <string>
#include <vector>

// One year's end, as the budget dialog showed it (costs negative) and the status line after it.
struct ano_historia {
    int ano = 0;
    int populacao = 0;
    double dinheiro = 0, popularidade = 0, credito = 0, impostos = 0;
    double juros = 0, folha = 0, manut_bomba = 0, manut_energia = 0, despesas = 0;
};

// The years recorded, oldest first.
const std::vector<ano_historia>& historia();
// The year whose end comes first in the history: the year the city had when its history
// started (0 for a new city).
int historia_desde();
// Why the history starts late, for the graphs window's status (empty: it is whole).
const std::string& historia_nota();
// A year's end: its row after the others (a row of a year already held replaces the rows from it).
void historia_acrescenta(const ano_historia& a);
// The history starts again at year `desde`, empty, with the note (empty for none).
void historia_recomeca(int desde, const std::string& nota);
// A history read back for the city (rows in order, none past its year).
void historia_substitui(const std::vector<ano_historia>& anos, int desde);
// Who is told after each change of the history above (one follower: the graphs window).
void historia_seguida_por(void (*seguidor)());
