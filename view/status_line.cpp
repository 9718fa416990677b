// The status line, formatted to the length its values need, so a cash of any size fits.
#include "view/status_line.h"
#include "model/city_state.h"
#include "platform/menu.h"
#include "platform/translate.h"
#include "resources/ids.h"
#include "view/text_format.h"

// The status text is built from the city's current values, or taken from this fixed zero line, and
// either one then replaces the CMD_STATUS item of the main window's menu.
const char kStatusZero[] = N_("Year 0 - Popularity 0.0% - D$ 0.00 - Pop.0 - Paving Stones Credit D$ 0.00");

std::string texto_status() {
    // The sign after %2 is the percent sign itself: a popularity of 12.34 reads "12.3%".
    return pf_trf(N_("Year %1 - Popularity %2% - D$ %3 - Pop.%4 - Paving Stones Credit D$ %5"),
                  {std::to_string(int(ano)), texto_formatado("%.1f", double(popularidade)),
                   texto_formatado("%.2f", double(dinheiro)), std::to_string(int(populacao)),
                   texto_formatado("%.2f", double(credito))});
}

static void troca_item(const std::string& text) {
    pf_menu m = pf_get_menu(hmae);
    pf_delete_menu_item(m, CMD_STATUS);
    // Appending keeps the status last in the bar, and reusing CMD_STATUS lets the next call find
    // the item to delete.
    pf_append_menu_item(m, CMD_STATUS, text);
    pf_draw_menu_bar(hmae);
}

void atualiza_status() { troca_item(texto_status()); }

void status_zero() { troca_item(pf_tr(kStatusZero)); }
