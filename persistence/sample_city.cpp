// The sample city: "abert.cid" shown at the first start with its traffic, and renamed
// "sample.cid" afterwards so that the player can load it like any saved city.
#include "persistence/sample_city.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <string>
#include "model/city_state.h"
#include "model/random.h"
#include "persistence/city_arrival.h"
#include "persistence/city_format.h"
#include "platform/translate.h"
#include "view/messages.h"

namespace {

const char kExemplo[] = "abert.cid";
const char kRenomeado[] = "sample.cid";
const char kCorrompido[] = N_("The sample city (abert.cid) is corrupted");

}  // namespace

void load_abert() {
    std::string bytes;
    if (!le_arquivo_cidade(kExemplo, &bytes)) return;
    static cidade_salva lida;
    // Only the current layout; anything that is not a whole city of it is a corrupted sample.
    if (le_cidade_de(bytes, false, &lida) != leitura_cidade::ok) {
        aviso(hmae, kCorrompido);
        return;
    }
    aplica_cidade(lida);
    aleatorio_semente(semente_do_relogio());

    // The whole grid is shown, a 40x40 one included, without the scroll window.
    cidade_chegou(chegada::exemplo);
}

void renomeia_exemplo() {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, kExemplo, AT_FDCWD, kRenomeado, RENAME_NOREPLACE) == 0) return;
    if (errno != EINVAL && errno != ENOSYS) return;   // the file system cannot say: check first
#endif
    struct stat st;
    if (::lstat(kRenomeado, &st) == 0 || errno != ENOENT) return;
    std::rename(kExemplo, kRenomeado);
}

void carrega_exemplo() {
    load_abert();
    renomeia_exemplo();
}
