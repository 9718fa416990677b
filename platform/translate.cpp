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
std::unordered_map<std::string, std::string> g_catalogue;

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
        if (ol == 0) continue;   // the header
        g_catalogue[bytes.substr(oo, ol)] = bytes.substr(to, tl);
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
