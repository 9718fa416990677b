// The status line. Its text is formatted into a buffer sized for the values at hand, so a
// cash of any size fits.
#include "shell/status_line.h"
#include <cstdio>
#include <vector>
#include "model/city_state.h"
#include "platform/menu.h"
#include "resources/ids.h"

const char kStatusZero[] = "Year 0 - Popularity 0.0% - D$ 0.00 - Pop.0 - Paving Stones Credit D$ 0.00";

std::string texto_status() {
    const char* fmt = "Year %d - Popularity %.1f%% - D$ %.2f - Pop.%d - Paving Stones Credit D$ %.2f";
    int n = std::snprintf(nullptr, 0, fmt, int(ano), double(popularidade), double(dinheiro), int(populacao),
                          double(credito));
    if (n < 0) return std::string();
    std::vector<char> buf(size_t(n) + 1);
    std::snprintf(buf.data(), buf.size(), fmt, int(ano), double(popularidade), double(dinheiro), int(populacao),
                  double(credito));
    return std::string(buf.data(), size_t(n));
}

static void troca_item(const std::string& text) {
    pf_menu m = pf_get_menu(hmae);
    pf_delete_menu_item(m, CMD_STATUS);
    pf_append_menu_item(m, CMD_STATUS, text);
    pf_draw_menu_bar(hmae);
}

void atualiza_status() { troca_item(texto_status()); }

void status_zero() { troca_item(kStatusZero); }
