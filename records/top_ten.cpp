// The top-ten list: start-up check (the dialogs come with the records work).
#include "records/top_ten.h"
#include "model/city_state.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "records/records_file.h"
#include "shell/messages.h"

void verifica_recordes_inicio() {
    lista_recordes l;
    if (!le_recordes(arquivo_recordes(TAMX), &l)) {
        aviso(hmae, "It was not possible to find the file TERRAV.REC!");
        return;
    }
    ultimo = anos_de(l.e[9]);
}

void mostra_recordes() {}
void recorde_fim_de_jogo() {}
void atualiza_ultimo() {}
