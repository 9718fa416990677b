// The status line, formatted to the length its values need, so a cash of any size fits.
#include "view/status_line.h"
#include "model/city_state.h"
#include "platform/menu.h"
#include "resources/ids.h"
#include "view/text_format.h"

const char kStatusZero[] = "Year 0 - Popularity 0.0% - D$ 0.00 - Pop.0 - Paving Stones Credit D$ 0.00";

std::string texto_status() {
    return texto_formatado("Year %d - Popularity %.1f%% - D$ %.2f - Pop.%d - Paving Stones Credit D$ %.2f", int(ano),
                           double(popularidade), double(dinheiro), int(populacao), double(credito));
}

static void troca_item(const std::string& text) {
    pf_menu m = pf_get_menu(hmae);
    pf_delete_menu_item(m, CMD_STATUS);
    pf_append_menu_item(m, CMD_STATUS, text);
    pf_draw_menu_bar(hmae);
}

void atualiza_status() { troca_item(texto_status()); }

void status_zero() { troca_item(kStatusZero); }
