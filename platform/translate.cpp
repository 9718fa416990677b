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

std::string pf_ascii_letters(const std::string& utf8) {
    // U+00C0 to U+00FF, each as its plain letter ('?' where there is none).
    static const char kLatin1[] = "AAAAAAACEEEEIIII" "DNOOOOO?OUUUUYTs" "aaaaaaaceeeeiiii" "dnooooo?ouuuuyty";
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (len == 2 && i + 1 < utf8.size()) {
            const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            ++i;
            if (cp == 0xA1 || cp == 0xBF) continue;          // the Spanish opening marks
            if (cp == 0xAA) out += 'a';                      // 1ª
            else if (cp == 0xBA) out += 'o';                 // 1º
            else if (cp >= 0xC0) out += kLatin1[cp - 0xC0];
            else out += '?';
            continue;
        }
        out += '?';
        i += len - 1;
    }
    return out;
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
