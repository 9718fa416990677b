// Loading and saving a city file, as the player asks for it: the city goes through the safe
// rewrite, a file comes in only once it proved whole and sane, and each failure is told.
#include "persistence/city_file.h"
#include "model/city_state.h"
#include "model/random.h"
#include "persistence/city_arrival.h"
#include "persistence/history_file.h"
#include "persistence/rewrite.h"
#include "platform/storage.h"
#include "platform/translate.h"
#include "view/messages.h"

namespace {

const char kNaoSalvou[] = N_("It was not possible to save your city");
const char kNaoExiste[] = N_("There's no city saved with this name");
const char kInvalido[] = N_("This is not a valid TerraCidadela city file");
const char kSemEntrada[] = N_("TerraCidadela can't load a file with no entrance");

}  // namespace

void salva_var(const std::string& file) {
    limpa_temporarios_de(file);   // what a save cut short there left behind
    // Saved only once it lasts: a browser that cannot store it (a full quota) keeps the copy
    // it had.
    if (!grava_arquivo_cidade(file, bytes_cidade(cidade_atual())) || !pf_files_lasting()) {
        aviso(hmae, kNaoSalvou);
        return;
    }
    // The history goes beside the city; without it the city still loads, so a failure here
    // is not the save's.
    grava_historia_de(file);
}

void load_var(const std::string& file) {
    std::string bytes;
    if (!le_arquivo_cidade(file, &bytes)) {
        aviso(hmae, kNaoExiste);
        return;
    }
    static cidade_salva lida;
    switch (le_cidade_de(bytes, true, &lida)) {
    case leitura_cidade::ok: break;
    case leitura_cidade::sem_entrada: aviso(hmae, kSemEntrada); return;
    case leitura_cidade::magica_invalida:
    case leitura_cidade::invalida: aviso(hmae, kInvalido); return;
    }
    aplica_cidade(lida);
    aleatorio_semente(semente_do_relogio());

    cidade_chegou(chegada::carregada);
    carrega_historia_de(file);
    gravar = 2;
}
