// A game folder for the targets that run the whole game: the installed game files (records,
// sample city, notes) read once, and put back into the private folder before every input, so
// that each input starts from the same folder whatever the one before it did.
#pragma once
#include <string>

// Reads the installed game files (from TC_FUZZ_GAME_DIR) into memory; call before `confina`.
void le_arquivos_do_jogo();
// Empties the current folder and writes the game files into it.
void prepara_pasta_do_jogo(const std::string& pasta);
