// The player's language through GNU gettext (the C library's own on this system). The
// browser's C library has no working gettext: there the same catalogues are read here.
#include "platform/translate.h"
#include <clocale>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#else
#include <libintl.h>
#endif

namespace {
constexpr const char* kDomain = "terracidadela";
bool g_on = false;

#ifdef __EMSCRIPTEN__
// The catalogue: each English text (a plural entry by its singular) to its translation (a
// plural entry's forms one after the other, each ended by a NUL).
std::unordered_map<std::string, std::string> g_catalogue;
// Which form a plural entry takes for n. The header's rule is read for the rules of the
// catalogues we have ("n != 1", "n > 1", "0"); any other rule is taken as "n != 1".
enum class regra { um_e_singular, zero_e_um_singulares, uma_forma } g_regra = regra::um_e_singular;

void le_regra(const std::string& cabecalho) {
    g_regra = regra::um_e_singular;
    const size_t at = cabecalho.find("plural=");
    if (at == std::string::npos) return;
    std::string e;
    for (size_t i = at + 7; i < cabecalho.size() && cabecalho[i] != ';' && cabecalho[i] != '\n'; ++i)
        if (cabecalho[i] != ' ' && cabecalho[i] != '(' && cabecalho[i] != ')') e += cabecalho[i];
    if (e == "n>1") g_regra = regra::zero_e_um_singulares;
    else if (e == "0") g_regra = regra::uma_forma;
}

size_t forma_para(unsigned long n) {
    switch (g_regra) {
    case regra::zero_e_um_singulares: return n > 1 ? 1 : 0;
    case regra::uma_forma: return 0;
    case regra::um_e_singular: break;
    }
    return n != 1 ? 1 : 0;
}

// The catalogue's bytes (a compiled .mo file), read into g_catalogue; false when it is none.
bool le_catalogo(const std::string& bytes) {
    auto word = [&](size_t at, bool swap) -> uint32_t {
        if (at + 4 > bytes.size()) return 0;
        uint32_t w;
        std::memcpy(&w, bytes.data() + at, 4);
        return swap ? __builtin_bswap32(w) : w;
    };
    const uint32_t magic = word(0, false);
    const bool swap = magic == 0xde120495u;
    if (magic != 0x950412deu && !swap) return false;
    const uint32_t n = word(8, swap), originals = word(12, swap), translations = word(16, swap);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t ol = word(originals + 8 * size_t(i), swap), oo = word(originals + 8 * size_t(i) + 4, swap);
        const uint32_t tl = word(translations + 8 * size_t(i), swap), to = word(translations + 8 * size_t(i) + 4, swap);
        if (size_t(oo) + ol > bytes.size() || size_t(to) + tl > bytes.size()) return false;
        if (ol == 0) {   // the header
            le_regra(bytes.substr(to, tl));
            continue;
        }
        // A plural entry's original is its singular, a NUL and its plural: kept by its singular.
        std::string original = bytes.substr(oo, ol);
        original = original.substr(0, original.find('\0'));
        g_catalogue[original] = bytes.substr(to, tl);
    }
    return true;
}

// The language asked for, as gettext reads it: LANGUAGE's first entry unless the messages'
// locale is C, else that locale's name.
std::string lingua() {
    const char* m = nullptr;
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* e = std::getenv(v); e && *e) {
            m = e;
            break;
        }
    std::string locale = m ? m : "C";
    if (locale == "C" || locale == "POSIX") return "";
    if (const char* l = std::getenv("LANGUAGE"); l && *l) {
        std::string first(l);
        return first.substr(0, first.find(':'));
    }
    return locale;
}

void carrega_catalogo(const std::string& dir) {
    g_catalogue.clear();
    g_regra = regra::um_e_singular;
    std::string nome = lingua();
    nome = nome.substr(0, nome.find_first_of(".@"));
    for (const std::string& tentativa : {nome, nome.substr(0, nome.find('_'))}) {
        if (tentativa.empty()) continue;
        std::FILE* f = std::fopen((dir + "/" + tentativa + "/LC_MESSAGES/" + kDomain + ".mo").c_str(), "rb");
        if (!f) continue;
        std::string bytes;
        char buf[8192];
        size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
        std::fclose(f);
        if (le_catalogo(bytes)) return;
        g_catalogue.clear();
    }
}
#endif
}  // namespace

void pf_start_translations(const std::string& locale_dir) {
#ifdef __EMSCRIPTEN__
    carrega_catalogo(locale_dir);
#else
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(kDomain, locale_dir.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
#endif
    g_on = true;
}

void pf_stop_translations() {
    g_on = false;
#ifdef __EMSCRIPTEN__
    g_catalogue.clear();
#else
    std::setlocale(LC_MESSAGES, "C");
#endif
}

const char* pf_tr(const char* english) {
    if (!g_on || !english || !*english) return english;
#ifdef __EMSCRIPTEN__
    auto it = g_catalogue.find(english);
    return it == g_catalogue.end() ? english : it->second.c_str();
#else
    return dgettext(kDomain, english);
#endif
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

namespace {

// The translated sentence `t` with its places %1 to %9 filled with `values`.
std::string preenchida(const std::string& t, std::initializer_list<std::string> values) {
    const std::vector<std::string> v(values);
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

}  // namespace

std::string pf_trf(const char* english, std::initializer_list<std::string> values) {
    return preenchida(pf_tr(english), values);
}

std::string pf_trnf(const char* singular, const char* plural, unsigned long n,
                    std::initializer_list<std::string> values) {
    const char* english = n == 1 ? singular : plural;
    if (!g_on) return preenchida(english, values);
#ifdef __EMSCRIPTEN__
    auto it = g_catalogue.find(singular);
    if (it == g_catalogue.end()) return preenchida(english, values);
    // The form for n, or the last one the entry has (a catalogue with fewer forms than its rule);
    // an empty one is the English.
    const std::string& formas = it->second;
    size_t inicio = 0;
    for (size_t f = forma_para(n); f > 0; --f) {
        const size_t fim = formas.find('\0', inicio);
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    const std::string forma = formas.substr(inicio, formas.find('\0', inicio) - inicio);
    return preenchida(forma.empty() ? english : forma, values);
#else
    return preenchida(dngettext(kDomain, singular, plural, n), values);
#endif
}
