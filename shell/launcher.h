// The command line: --batch, --dir, --continue, --mute, --settings, --record, --help, --batch-help,
// --version; the game directory and the data.
#pragma once
#include <string>

struct opcoes_linha {
    bool help = false, version = false;
    bool batch_help = false;    // --batch-help: the script's commands
    bool continuar = false;     // --continue: the last city played instead of the sample
    std::string batch;          // script file, "-" for standard input; empty: the desktop game
    std::string dir;            // --dir DIR
    bool mudo = false;          // --mute: the sound starts off
    std::string ajustes;        // --settings FILE: the settings file (batch mode has none otherwise)
    std::string gravacao;       // --record FILE: the window's session written as a script
    std::string error;          // what was wrong with the command line
};

opcoes_linha le_linha_de_comando(int argc, char** argv);

// Where the installed data is: $TERRACIDADELA_DATA, else data/ beside the program (build
// tree), else ../share/terracidadela beside it (installed).
std::string diretorio_dados(const std::string& program_dir);
// The per-user game directory: $XDG_DATA_HOME/terracidadela, else ~/.local/share/terracidadela.
std::string diretorio_usuario();
// Creates `dir` when needed and, when it is new or empty, copies the game files from `from`.
// Returns false (with a reason) when the directory cannot be made ready.
bool prepara_diretorio(const std::string& dir, const std::string& from, std::string* why);

// The whole program; `install_gui` starts the desktop backend (false when it cannot).
int terracidadela_main(int argc, char** argv, bool (*install_gui)(int& argc, char** argv));
