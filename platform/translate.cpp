// The player's language through GNU gettext (the C library's own on this system).
#include "platform/translate.h"
#include <libintl.h>
#include <clocale>
#include <vector>

namespace {
constexpr const char* kDomain = "terracidadela";
bool g_on = false;
}  // namespace

void pf_start_translations(const std::string& locale_dir) {
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(kDomain, locale_dir.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    g_on = true;
}

void pf_stop_translations() {
    g_on = false;
    std::setlocale(LC_MESSAGES, "C");
}

const char* pf_tr(const char* english) {
    if (!g_on || !english || !*english) return english;
    return dgettext(kDomain, english);
}

std::string pf_trf(const char* english, std::initializer_list<std::string> values) {
    const std::vector<std::string> v(values);
    const std::string t = pf_tr(english);
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '%' && i + 1 < t.size()) {
            char n = t[i + 1];
            if (n == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (n >= '1' && n <= '9' && size_t(n - '1') < v.size()) {
                out += v[size_t(n - '1')];
                ++i;
                continue;
            }
        }
        out += t[i];
    }
    return out;
}
