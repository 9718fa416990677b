// The game in a web browser: the browser backend, and the page's import and export of cities.
#include "persistence/autosave.h"
#include "persistence/city_file.h"
#include "platform/web/web_backend.h"
#include "shell/launcher.h"

int main(int argc, char** argv) {
    web_city_files files;
    // An imported file is loaded as the city file dialog loads one, with the same refusals.
    files.import_city = [](const std::string& path) { load_var(path); };
    files.export_city = []() { return cidade_em_jogo() ? bytes_cidade(cidade_atual()) : std::string(); };
    web_set_city_files(files);
    return terracidadela_main(argc, argv, web_install);
}
