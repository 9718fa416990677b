// The top-ten files: ten entries of a 15-byte name and a 5-byte year text, 200 bytes in all,
// highest years first. Reading never runs past a field; rewriting goes through a temporary file.
#pragma once
#include <string>

inline constexpr int kTamanhoRecordes = 200;   // bytes of a records file
inline constexpr int kMaxNome = 14;            // characters of a name (the 15th byte ends it)
inline constexpr int kMaxAnos = 4;             // digits of the governed years (the 5th ends them)

struct entrada_recorde {
    std::string nome;    // at most 14 bytes
    std::string anos;    // decimal text as stored, at most 4 characters
};

struct lista_recordes {
    entrada_recorde e[10];
};

// The file of a grid size: "terrav40.rec", "terrav20.rec", ...
std::string arquivo_recordes(int tamx);
// Parses the first 200 bytes; false when there are fewer than 200.
bool le_recordes_de(const std::string& bytes, lista_recordes* out);
// Reads the file of a size; false when it cannot be opened or is shorter than 200 bytes.
bool le_recordes(const std::string& file, lista_recordes* out);
// The governed years of an entry, read as an integer from its text.
int anos_de(const entrada_recorde& e);

// The 200 bytes of a list: each field ended by a NUL and padded with NULs.
std::string bytes_recordes(const lista_recordes& l);
// Ten entries "NONONO" with "0" years.
lista_recordes lista_limpa();
// A typed name as it is kept: up to the first NUL, at most 14 bytes, never ending inside
// a multi-byte character.
std::string corta_nome(const std::string& typed);
// The years text of a count: "%d", held to 0 to 9999 so that it fits its field.
std::string texto_anos(int anos);
// The list with a new entry sorted in: the ten entries and the new one as the eleventh,
// sorted by exchange (entry i swapped with a later j when i has fewer years; ties never
// swapped), the eleventh dropped.
lista_recordes insere_recorde(const lista_recordes& l, const std::string& nome, int anos);
// Rewrites an existing records file: the list goes to a temporary file in the same
// directory, which replaces the old file only when every write succeeded; in a directory
// that takes no new file, a list the player may write is written in place. False when the
// file does not exist or anything failed; a records file is never created.
bool grava_recordes(const std::string& file, const lista_recordes& l);
