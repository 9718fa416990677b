// The format of city files ("*.cid"): the fixed-slot text layout, its writer and its reader,
// and the file's bytes written and read on disk.
#pragma once
#include <cstdint>
#include <string>
#include "model/city_state.h"

// Every item a city file stores. A file is read into one of these first; the city in memory
// changes only once the whole file proved valid.
struct cidade_salva {
    uint8_t TAMX = 0;
    uint8_t tem_mar = 0;
    int16_t estx = -1, esty = -1;
    float dinheiro = 0, credito = 0, dinheiro_ant = 0, popularidade = 0;
    int16_t populacao = 0, pop_ant = 0, ano = 0;
    uint8_t ano_mandato = 0, desmat = 0, bomba_nova = 0;
    uint8_t falta_escola = 0, falta_praca = 0, falta_creche = 0, falta_bus = 0, falta_policia = 0,
            falta_hospital = 0;
    uint8_t bombas = 0, escolas = 0, pracas = 0, policias = 0, hospitais = 0, creches = 0, buses = 0,
            portos = 0, prefeitura = 0;
    uint8_t bancos = 0, supers = 0, lojas = 0, salas = 0, postos = 0, armazens = 0, hoteis = 0,
            restaurantes = 0, shoppings = 0;
    // Only the TAMX by TAMX corner is meaningful.
    uint8_t matriz[GRADE][GRADE] = {};
    uint8_t andares[GRADE][GRADE] = {};
    uint8_t vida_util[GRADE][GRADE] = {};
    float taxas[GRADE][GRADE] = {};
    uint8_t pop[GRADE][GRADE] = {};
};

// The two magic texts of the first slot: the current layout and the older one (read only).
extern const char kMagicaAtual[];    // "*TerraCidadela*\n"
extern const char kMagicaAntiga[];   // "*TerraVilarejo*\n"

// The result of reading a file's bytes.
enum class leitura_cidade {
    ok,
    magica_invalida,   // the first 16 bytes are neither magic (or the older one was not accepted)
    sem_entrada,       // older layout without a road on the north or west edge
    invalida,          // ends before its last slot, a size that is not 5, 10, 16, 20 or 40, an
                       // entrance outside the grid, or a number no field can hold
};

// The city in memory as a file would store it.
cidade_salva cidade_atual();
// The bytes on disk for a city: current layout, DOS line ends.
std::string bytes_cidade(const cidade_salva& c);
// Reads the bytes of a file (DOS or plain line ends) into *out; *out is written only on ok.
// With `aceita_antiga` false only the current layout is read (the sample city).
leitura_cidade le_cidade_de(const std::string& bytes, bool aceita_antiga, cidade_salva* out);
// Copies a city read from a file into the globals (the cells outside its size keep their
// values) and clears the red mark.
void aplica_cidade(const cidade_salva& c);

// Writes the bytes beside `file` and renames them over it once complete; false (and the old
// file untouched) on any failure, a read-only file included.
bool grava_arquivo_cidade(const std::string& file, const std::string& bytes);
// The file's first bytes (enough for any city); false when it cannot be opened or read, or
// is no regular file (a directory, a device, a pipe).
bool le_arquivo_cidade(const std::string& file, std::string* bytes);

