// The working directory: the one the game started in (szDirec) and the current one.
#pragma once
#include <string>

// The current working directory, empty when it cannot be told.
std::string diretorio_atual();
// Remembers the current directory as the one the game started in (window creation).
void guarda_diretorio_inicial();
// Goes back to the directory the game started in, when one was remembered.
void volta_ao_diretorio_inicial();
// The full name of a file of the current directory.
std::string no_diretorio_atual(const std::string& nome);
