// The game in a web browser: the browser backend, the page's import and export of cities, and
// the map's redraw its benchmark times.
#include <cstdlib>
#include "model/city_state.h"
#include "model/random.h"
#include "persistence/autosave.h"
#include "persistence/city_file.h"
#include "platform/web/web_backend.h"
#include "shell/launcher.h"
#include "view/map_view.h"

int main(int argc, char** argv) {
    // A page opened with a seed starts every city from it, as a script's "seed" line does.
    if (const char* seed = std::getenv("TERRACIDADELA_SEED"); seed && *seed)
        fixa_semente(true, uint32_t(std::strtoul(seed, nullptr, 10)));
    web_city_files files;
    // An imported file is loaded as the city file dialog loads one, with the same refusals.
    files.import_city = [](const std::string& path) { load_var(path); };
    files.export_city = []() { return cidade_em_jogo() ? bytes_cidade(cidade_atual()) : std::string(); };
    web_set_city_files(files);
    web_set_map_redraw([] {   // what the benchmark of the page times
        redesenha_mapa();
        return hmae;
    });
    return terracidadela_main(argc, argv, web_install);
}
