// The settings kept between runs (difficulty, coastal option, sound and autosave switches):
// their file, its reading and writing, and how the game starts with them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ajustes {
    uint8_t nivel = 1;        // 0 beginner, 1 standard, 2 advanced
    bool costeira = false;    // "&Coastal City"
    bool som = true;          // "&Sound"
    bool autosave = true;     // the city being played kept in the state folder
    bool operator==(const ajustes& o) const {
        return nivel == o.nivel && costeira == o.costeira && som == o.som && autosave == o.autosave;
    }
};

// What a settings file held: the values it sets over `padrao`, its lines as they were (the
// unknown keys and sections are kept when it is written again; lines that are no setting at
// all are not), and, when anything was wrong with it, one sentence saying what.
struct leitura_ajustes {
    ajustes valores;
    std::vector<std::string> linhas;
    std::string aviso;
};
// `lido` false: the file could not be read (`bytes` says nothing then).
leitura_ajustes le_ajustes(const std::string& bytes, bool lido, const ajustes& padrao);
// The file's new text: the kept lines with the four keys of [game] set to `a` (in place when
// they were there, else added at the end of the section, the section added when missing); only
// those keys when the kept lines would make it longer than a settings file is read.
std::string texto_ajustes(const std::vector<std::string>& linhas, const ajustes& a);

// $XDG_CONFIG_HOME/terracidadela/settings.ini, else ~/.config/terracidadela/settings.ini;
// empty when neither can be named.
std::string arquivo_ajustes_padrao();

// The launcher names the file the game keeps its settings in (empty: none, the game starts
// with `padrao` and writes nothing) and whether the sound starts off for this run (--mute).
// The file is read now; its problem, if any, is said on standard error in one line.
void ajustes_usa(const std::string& arquivo, const ajustes& padrao, bool mudo);
// The main window's creation: the game takes the settings (level, coastal option, sound,
// autosave) and its menu shows them.
void ajustes_aplica();
// After a command that may have changed one of them: the file is written again, through the
// safe rewrite, when what it would hold differs from what it holds. False when that write failed
// (said on standard error).
bool ajustes_mudou();
