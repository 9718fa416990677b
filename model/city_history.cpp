// The history of the city being played, year by year.
#include "model/city_history.h"

namespace {

std::vector<ano_historia> g_anos;
int g_desde = 0;
std::string g_nota;
void (*g_seguidor)() = nullptr;

void avisa() {
    if (g_seguidor) g_seguidor();
}

}  // namespace

const std::vector<ano_historia>& historia() { return g_anos; }

int historia_desde() { return g_desde; }

const std::string& historia_nota() { return g_nota; }

// Rows are dropped from the back until the last year is below the new one: with years 3, 4, 5
// held, a new 4 leaves 3, 4.
void historia_acrescenta(const ano_historia& a) {
    while (!g_anos.empty() && g_anos.back().ano >= a.ano) g_anos.pop_back();
    g_anos.push_back(a);
    avisa();
}

void historia_recomeca(int desde, const std::string& nota) {
    g_anos.clear();
    g_desde = desde;
    g_nota = nota;
    avisa();
}

void historia_substitui(const std::vector<ano_historia>& anos, int desde) {
    g_anos = anos;
    g_desde = desde;
    // A note left by the previous history would otherwise still be shown for this one.
    g_nota.clear();
    avisa();
}

void historia_seguida_por(void (*seguidor)()) { g_seguidor = seguidor; }
