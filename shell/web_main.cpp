// The game in a web browser: the browser backend, and the page's import and export of cities.
#include <cstdlib>
#include "model/random.h"
#include "persistence/autosave.h"
#include "persistence/city_file.h"
#include "platform/web/web_backend.h"
#include "shell/launcher.h"

int main(int argc, char** argv) {
    // A page opened with a seed starts every city from it, as a script's "seed" line does.
    if (const char* seed = std::getenv("TERRACIDADELA_SEED"); seed && *seed)
        fixa_semente(true, uint32_t(std::strtoul(seed, nullptr, 10)));
    web_city_files files;
    // An imported file is loaded as the city file dialog loads one, with the same refusals.
    files.import_city = [](const std::string& path) { load_var(path); };
    files.export_city = []() { return cidade_em_jogo() ? bytes_cidade(cidade_atual()) : std::string(); };
    web_set_city_files(files);
    return terracidadela_main(argc, argv, web_install);
}
