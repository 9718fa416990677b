// The history companion of a city file: NAME.cid keeps its years' figures in NAME.history.csv,
// a header line and one row a year, written through the safe rewrite with every save; a load
// reads it back, and a companion that is missing, unreadable or another city's never stops the
// city from loading: its history then starts at its current year, with a note.
#pragma once
#include <string>
#include <vector>
#include "model/city_history.h"

// The first line of every history file.
extern const char kCabecalhoHistoria[];

// The companion of city file `cidade`: its name without ".cid" (any letter case), then
// ".history.csv".
std::string arquivo_historia(const std::string& cidade);
// The bytes of a history: the header, then a row a year (dot decimals whatever the locale;
// money with two decimals, the popularity with one).
std::string bytes_historia(const std::vector<ano_historia>& anos);
// Reads the bytes of a history for a city now in year `ano_da_cidade`: false (and *anos left
// alone) when they are not a history, or hold a year past the city's or years out of order.
bool le_historia(const std::string& bytes, int ano_da_cidade, std::vector<ano_historia>* anos);

// Writes the history in memory beside city file `cidade`; false when it could not.
bool grava_historia_de(const std::string& cidade);
// The history of the city just loaded from `cidade`: its companion's, or a history that
// starts at the current year with a note saying why.
void carrega_historia_de(const std::string& cidade);
