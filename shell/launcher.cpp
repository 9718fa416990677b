// The launcher: picks the game directory, finds the data and starts the desktop or batch game.
#include "shell/launcher.h"
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include "persistence/autosave.h"
#include "persistence/rewrite.h"
#include "persistence/settings.h"
#include "platform/draw.h"
#include "platform/session.h"
#include "platform/translate.h"
#include "shell/batch.h"
#include "shell/main_window.h"
#include "shell/recorder.h"

namespace fs = std::filesystem;

static const char kUsage[] =
    "Usage: terracidadela [--dir DIR] [--continue] [--mute] [--record FILE]\n"
    "       terracidadela --batch FILE [--dir DIR] [--settings FILE] [--mute]\n"
    "\n"
    "  --dir DIR     play in DIR (cities, records and sounds are read there)\n"
    "                instead of the per-user game directory\n"
    "  --continue    start with the last city played (kept when you exit, at the\n"
    "                end of every year and when the desktop session ends)\n"
    "  --mute        start with the sound off (the Game menu's Sound turns it on)\n"
    "  --record FILE write everything you do in the window to FILE, as a script\n"
    "                that --batch FILE plays back to the same city: attach it to\n"
    "                a problem report, with the city file it started from if any\n"
    "  --batch FILE  run the game without a window, reading the player's actions\n"
    "                from FILE (- for standard input) and printing what happens\n"
    "  --settings FILE  keep the settings in FILE (the window keeps them in\n"
    "                $XDG_CONFIG_HOME/terracidadela/settings.ini; batch mode keeps\n"
    "                none unless told)\n"
    "  --batch-help  list the commands a batch script can use\n"
    "  --help        show this help\n"
    "  --version     show the version\n";

opcoes_linha le_linha_de_comando(int argc, char** argv) {
    opcoes_linha o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--batch-help") {
            o.batch_help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--continue") {
            o.continuar = true;
        } else if (a == "--mute") {
            o.mudo = true;
        } else if (a == "--batch" || a == "--dir" || a == "--settings" || a == "--record") {
            if (i + 1 >= argc) {
                o.error = a + " needs an argument";
                return o;
            }
            (a == "--batch" ? o.batch : a == "--dir" ? o.dir : a == "--settings" ? o.ajustes : o.gravacao) = argv[++i];
        } else if (a.rfind("--batch=", 0) == 0) {
            o.batch = a.substr(8);
        } else if (a.rfind("--dir=", 0) == 0) {
            o.dir = a.substr(6);
        } else if (a.rfind("--settings=", 0) == 0) {
            o.ajustes = a.substr(11);
        } else if (a.rfind("--record=", 0) == 0) {
            o.gravacao = a.substr(9);
        } else if (a.rfind("-", 0) == 0 && a.size() > 1) {
            o.error = "unknown option " + a;
            return o;
        } else {
            o.error = "unexpected argument " + a;
            return o;
        }
    }
    if (!o.gravacao.empty() && !o.batch.empty()) o.error = "--record is for the window, not for --batch";
    return o;
}

std::string diretorio_dados(const std::string& program_dir) {
    if (const char* env = std::getenv("TERRACIDADELA_DATA"); env && *env) return env;
    fs::path here(program_dir);
    std::error_code ec;
    if (fs::is_directory(here / "data" / "pictures", ec)) return (here / "data").string();
    fs::path installed = here.parent_path() / "share" / "terracidadela";
    if (fs::is_directory(installed, ec)) return installed.string();
#ifdef TC_INSTALL_DATA_DIR
    return TC_INSTALL_DATA_DIR;
#else
    return (here / "data").string();
#endif
}

std::string diretorio_usuario() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/terracidadela";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/terracidadela";
    return ".terracidadela";
}

bool prepara_diretorio(const std::string& dir, const std::string& from, std::string* why) {
    std::error_code ec;
    bool fresh = !fs::exists(dir, ec);
    if (fresh && !fs::create_directories(dir, ec)) {
        *why = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        *why = dir + " is not a directory";
        return false;
    }
    if (!fresh && !fs::is_empty(dir, ec)) return true;
    fs::path src = fs::path(from) / "game";
    if (!fs::is_directory(src, ec)) return true;   // nothing installed to copy
    for (const auto& e : fs::directory_iterator(src, ec)) {
        if (!e.is_regular_file()) continue;
        fs::copy_file(e.path(), fs::path(dir) / e.path().filename(), fs::copy_options::skip_existing, ec);
        if (ec) {
            *why = "cannot copy " + e.path().filename().string() + " into " + dir + ": " + ec.message();
            return false;
        }
    }
    return true;
}

static std::string program_dir(const char* argv0) {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    if (ec) p = fs::absolute(argv0, ec);
    return p.parent_path().string();
}

int terracidadela_main(int argc, char** argv, bool (*install_gui)(int& argc, char** argv)) {
    opcoes_linha o = le_linha_de_comando(argc, argv);
    if (!o.error.empty()) {
        std::fprintf(stderr, "terracidadela: %s\n%s", o.error.c_str(), kUsage);
        return 2;
    }
    if (o.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (o.batch_help) {
        escreve_ajuda_script(std::cout);
        return 0;
    }
    if (o.version) {
        std::puts("TerraCidadela 2.1");
        return 0;
    }
    std::string data = diretorio_dados(program_dir(argv[0]));
    pf_set_picture_dir((fs::path(data) / "pictures").string());
    // The catalogues of the player's language lie beside the data: share/locale when installed,
    // locale/ in the build tree.
    pf_start_translations((fs::path(data).parent_path() / "locale").string());

    // The script is opened before the directory changes, so a relative name means what it says.
    std::ifstream script_file;
    if (!o.batch.empty() && o.batch != "-") {
        script_file.open(o.batch);
        if (!script_file) {
            std::fprintf(stderr, "terracidadela: cannot read %s\n", o.batch.c_str());
            return 2;
        }
    }
    // The settings file and the recording are named from here too, before the directory changes.
    std::string ajustes_arquivo = o.ajustes.empty() ? std::string() : fs::absolute(o.ajustes).lexically_normal().string();
    FILE* gravacao = nullptr;
    if (!o.gravacao.empty()) {
        // An existing file is replaced.
        int fd = ::open(o.gravacao.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        gravacao = fd < 0 ? nullptr : ::fdopen(fd, "w");
        if (!gravacao) {
            std::fprintf(stderr, "terracidadela: cannot write %s\n", o.gravacao.c_str());
            if (fd >= 0) ::close(fd);
            return 2;
        }
    }
    std::string dir = o.dir;
    if (dir.empty() && o.batch.empty()) {
        dir = diretorio_usuario();
        std::string why;
        if (!prepara_diretorio(dir, data, &why)) {
            std::fprintf(stderr, "terracidadela: %s\n", why.c_str());
            return 1;
        }
    } else if (!dir.empty() && o.batch.empty()) {
        std::string why;
        if (!prepara_diretorio(dir, data, &why)) {
            std::fprintf(stderr, "terracidadela: %s\n", why.c_str());
            return 1;
        }
    }
    if (!dir.empty() && chdir(dir.c_str()) != 0) {
        std::fprintf(stderr, "terracidadela: cannot enter %s\n", dir.c_str());
        return 1;
    }
    // A save or a top-ten rewrite killed half-way leaves its temporary file behind.
    limpa_temporarios(".");
    // The state folder likewise, and a city a killed autosave left under its temporary name.
    arruma_autosave();
    // A save written in place keeps its old bytes in the state folder first: a kill during it
    // left them there, and they go back now.
    diario_na_pasta(pasta_autosave());
    if (const std::string& dito = recupera_diario(); !dito.empty()) {
        std::fprintf(stderr, "terracidadela: %s\n", dito.c_str());
        mostra_no_inicio(dito);
    }
    pede_continuacao(o.continuar);
    if (!o.batch.empty()) {
        // A script keeps no autosave unless it asks ("autosave on"), and no settings unless
        // it names their file.
        autosave_liga(false);
        ajustes padrao;
        padrao.autosave = false;
        ajustes_usa(ajustes_arquivo, padrao, o.mudo);
        std::istream& in = o.batch == "-" ? std::cin : script_file;
        return roda_script(in, std::cout, std::cerr);
    }
    // A signal from outside (a logout, kill, Ctrl+C) ends the game only once the city is kept.
    pf_end_with_signals();
    if (!install_gui || !install_gui(argc, argv)) {
        std::fprintf(stderr, "terracidadela: cannot open a window (is a desktop running?)\n");
        return 1;
    }
    // The desktop game keeps the city being played in the per-user state folder, and the
    // player's settings in the per-user config folder.
    autosave_liga(true);
    ajustes_usa(ajustes_arquivo.empty() ? arquivo_ajustes_padrao() : ajustes_arquivo, ajustes(), o.mudo);
    if (gravacao && !grava_sessao(gravacao)) {
        std::fprintf(stderr, "terracidadela: cannot write %s\n", o.gravacao.c_str());
        std::fclose(gravacao);
        return 1;
    }
    int code = programa_principal(1);
    if (gravacao) {
        grava_sessao(nullptr);
        std::fclose(gravacao);
    }
    return code;
}
