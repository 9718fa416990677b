// The top-ten files: ten entries of a 15-byte name and a 5-byte year text, 200 bytes in all.
#pragma once
#include <string>

struct entrada_recorde {
    std::string nome;    // at most 14 characters
    std::string anos;    // decimal text, at most 4 digits
};

struct lista_recordes {
    entrada_recorde e[10];
};

// The file of a grid size: "terrav40.rec", "terrav20.rec", ...
std::string arquivo_recordes(int tamx);
// Parses 200 bytes; false when the data is too short to hold ten entries.
bool le_recordes_de(const std::string& bytes, lista_recordes* out);
// Reads the file of a size; false when it cannot be opened or is too short.
bool le_recordes(const std::string& file, lista_recordes* out);
int anos_de(const entrada_recorde& e);
