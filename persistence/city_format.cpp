// The city file's format: fixed-length text slots with DOS line ends. The writer formats every
// value into its slot; the reader takes the stream apart slot by slot into a staging copy, and
// only a complete, sane file replaces the city in memory.
#include "persistence/city_format.h"
#include "persistence/rewrite.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>
#include "model/tile_catalogue.h"

const char kMagicaAtual[] = "*TerraCidadela*\n";
const char kMagicaAntiga[] = "*TerraVilarejo*\n";

namespace {

constexpr size_t kMagica = 16;

// How a value is written into its slot.
enum tipo_campo { BYTE, INT16, DINHEIRO, POPULARIDADE };

struct campo {
    size_t bytes;   // slot length, a line end counting as one byte
    tipo_campo tipo;
    uint8_t cidade_salva::*b;
    int16_t cidade_salva::*i;
    float cidade_salva::*f;
};

constexpr campo byte_(size_t n, uint8_t cidade_salva::*m) { return {n, BYTE, m, nullptr, nullptr}; }
constexpr campo int16_(size_t n, int16_t cidade_salva::*m) { return {n, INT16, nullptr, m, nullptr}; }
constexpr campo real_(size_t n, tipo_campo t, float cidade_salva::*m) { return {n, t, nullptr, nullptr, m}; }

using C = cidade_salva;

// The header of the current layout after the magic: 176 bytes.
const campo cabecalho_atual[] = {
    real_(6, POPULARIDADE, &C::popularidade),
    int16_(3, &C::estx),
    int16_(3, &C::esty),
    byte_(3, &C::TAMX),
    real_(16, DINHEIRO, &C::dinheiro),
    int16_(7, &C::populacao),
    byte_(2, &C::bomba_nova),
    byte_(4, &C::bombas),
    byte_(4, &C::escolas),
    byte_(4, &C::pracas),
    byte_(4, &C::policias),
    byte_(4, &C::creches),
    byte_(4, &C::portos),
    byte_(4, &C::buses),
    byte_(2, &C::prefeitura),
    byte_(4, &C::hospitais),
    byte_(4, &C::bancos),
    byte_(5, &C::shoppings),
    byte_(4, &C::supers),
    byte_(4, &C::lojas),
    byte_(4, &C::postos),
    byte_(4, &C::hoteis),
    byte_(4, &C::restaurantes),
    byte_(4, &C::armazens),
    byte_(4, &C::salas),
    byte_(2, &C::ano_mandato),
    int16_(7, &C::pop_ant),
    int16_(6, &C::ano),
    real_(16, DINHEIRO, &C::credito),
    real_(16, DINHEIRO, &C::dinheiro_ant),
    byte_(2, &C::falta_escola),
    byte_(2, &C::falta_policia),
    byte_(2, &C::falta_creche),
    byte_(2, &C::falta_bus),
    byte_(2, &C::falta_hospital),
    byte_(2, &C::falta_praca),
    byte_(4, &C::desmat),
    byte_(2, &C::tem_mar),
};

// The header of the older layout after its magic: 127 bytes.
const campo cabecalho_antigo[] = {
    byte_(3, &C::TAMX),
    real_(16, DINHEIRO, &C::dinheiro),
    int16_(7, &C::populacao),
    byte_(2, &C::bomba_nova),
    byte_(4, &C::bombas),
    byte_(4, &C::escolas),
    byte_(4, &C::pracas),
    byte_(4, &C::policias),
    byte_(4, &C::hospitais),
    byte_(4, &C::bancos),
    byte_(4, &C::supers),
    byte_(4, &C::lojas),
    byte_(4, &C::postos),
    byte_(4, &C::hoteis),
    byte_(4, &C::restaurantes),
    byte_(4, &C::armazens),
    byte_(4, &C::salas),
    byte_(2, &C::ano_mandato),
    int16_(7, &C::pop_ant),
    int16_(6, &C::ano),
    real_(16, DINHEIRO, &C::credito),
    real_(16, DINHEIRO, &C::dinheiro_ant),
};

// The five slots of one block, in file order.
enum { SLOT_MATRIZ = 4, SLOT_ANDARES = 3, SLOT_VIDA = 3, SLOT_TAXAS = 8, SLOT_POP = 4 };

// ---- Writing.

// "%.2f" / "%.1f" of a float, with a point whatever the locale of the process.
std::string fixo(float v, int casas) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, double(v), std::chars_format::fixed, casas);
    if (r.ec != std::errc()) return "0";
    return std::string(buf, r.ptr);
}

// The text of a float in a slot of `bytes`: "%.2f" / "%.1f" whenever that fits (the line end
// may be left out, as the reader stops at the slot's end); else the shortest text that reads
// back to the same float; else, for a slot too small for that, the nearest value that fits.
std::string real_no_slot(float v, int casas, size_t bytes) {
    v = em_dinheiro(double(v));   // never "inf" nor "nan": the nearest amount a file can hold
    std::string fixa = fixo(v, casas);
    if (fixa.size() <= bytes) return fixa;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    if (r.ec == std::errc() && size_t(r.ptr - buf) <= bytes) return std::string(buf, r.ptr);
    std::string melhor;
    double erro = 0;
    auto considera = [&](std::chars_format f, int precisao) {
        auto q = std::to_chars(buf, buf + sizeof buf, v, f, precisao);
        if (q.ec != std::errc() || size_t(q.ptr - buf) > bytes) return;
        double lido = 0;
        if (std::from_chars(buf, q.ptr, lido).ec != std::errc()) return;
        double e = std::fabs(lido - double(v));
        if (melhor.empty() || e < erro) {
            melhor.assign(buf, q.ptr);
            erro = e;
        }
    };
    for (int p = 0; p <= 9; ++p) considera(std::chars_format::scientific, p);
    for (int p = 0; p < casas; ++p) considera(std::chars_format::fixed, p);
    return melhor.empty() ? fixa : melhor;
}

// One slot: the text and its line feed, then a NUL and padding when shorter, cut when longer.
void poe_slot(std::string* out, size_t bytes, const std::string& texto) {
    std::string s = texto + '\n';
    if (s.size() < bytes) s.resize(bytes, '\0');
    else s.resize(bytes);
    *out += s;
}

void escreve(std::string* out, const campo& k, const C& c) {
    switch (k.tipo) {
    case BYTE: poe_slot(out, k.bytes, std::to_string(unsigned(c.*k.b))); break;
    case INT16: poe_slot(out, k.bytes, std::to_string(int(c.*k.i))); break;
    case DINHEIRO: poe_slot(out, k.bytes, real_no_slot(c.*k.f, 2, k.bytes)); break;
    case POPULARIDADE: poe_slot(out, k.bytes, real_no_slot(c.*k.f, 1, k.bytes)); break;
    }
}

// ---- Reading.

// The tile catalogue: every code a block can hold.
constexpr long long kPrimeiroCodigo = TILE_FIRST, kUltimoCodigo = TILE_LAST;

// A last slot one byte short that lost no more than a line end: a text that filled the slot
// but for its line end, or a text whose line end and NUL are there, so that the missing byte
// was the padding's last, whose value means nothing.
bool falta_so_a_ultima_linha(const std::string& resto) {
    const size_t fim_do_texto = resto.find('\n');
    if (fim_do_texto == std::string::npos) return true;
    return fim_do_texto + 1 < resto.size() && resto[fim_do_texto + 1] == '\0';
}

// The slot stream, cut slot by slot; `falta` is set once a slot ran past the end.
struct leitor {
    const std::string& s;
    size_t at = 0;
    bool falta = false;
    bool fora_de_alcance = false;

    std::string slot(size_t n) {
        if (at + n == s.size() + 1 && falta_so_a_ultima_linha(s.substr(at))) {
            // The last slot without its line end (an editor dropped the file's last one).
            // Any later slot is missing.
            std::string r = s.substr(at) + '\n';
            at = s.size();
            return r;
        }
        if (at + n > s.size()) {
            falta = true;
            at = s.size();
            return std::string();
        }
        std::string r = s.substr(at, n);
        at += n;
        return r;
    }

    static size_t pula_brancos(const std::string& t) {
        size_t i = 0;
        while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
        return i;
    }

    // The integer at the start of the slot (optional sign, digits); 0 when there is none.
    long long inteiro(size_t n) {
        std::string t = slot(n);
        size_t i = pula_brancos(t);
        bool menos = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) menos = t[i++] == '-';
        long long v = 0;
        // A slot holds at most 16 digits, far below the range of the sum.
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) v = v * 10 + (t[i] - '0');
        return menos ? -v : v;
    }

    // The decimal number at the start of the slot (sign, digits, point, exponent); 0 when none.
    float real(size_t n) {
        std::string t = slot(n);
        size_t i = pula_brancos(t);
        std::string num;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            if (t[i] == '-') num += '-';
            ++i;
        }
        size_t digitos = 0;
        for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i, ++digitos) num += t[i];
        if (i < t.size() && t[i] == '.') {
            num += t[i++];
            for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i, ++digitos) num += t[i];
        }
        if (digitos == 0) {
            // "inf", "nan" and the like are no amount: a slot holding one is not valid.
            std::string resto;
            for (size_t k = i; k < t.size() && k < i + 3; ++k) resto += char(std::tolower(static_cast<unsigned char>(t[k])));
            if (resto == "inf" || resto == "nan") fora_de_alcance = true;
            return 0.0f;
        }
        if (i + 1 < t.size() && (t[i] == 'e' || t[i] == 'E')) {
            size_t j = i + 1;
            std::string e = "e";
            if (t[j] == '+' || t[j] == '-') e += t[j++];
            if (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) {
                for (; j < t.size() && std::isdigit(static_cast<unsigned char>(t[j])); ++j) e += t[j];
                num += e;
            }
        }
        double v = 0;
        auto r = std::from_chars(num.data(), num.data() + num.size(), v);
        if (r.ec == std::errc::result_out_of_range && num.find("e-") != std::string::npos) return 0.0f;
        // Past the largest float by less than half a step still rounds to it: that is how
        // the largest float's own shortest text reads.
        const double meio_passo = std::ldexp(1.0, FLT_MAX_EXP - FLT_MANT_DIG - 1);
        if (r.ec != std::errc() || std::fabs(v) >= double(FLT_MAX) + meio_passo) {
            fora_de_alcance = true;   // no float holds it
            return 0.0f;
        }
        if (v > double(FLT_MAX)) return FLT_MAX;
        if (v < -double(FLT_MAX)) return -FLT_MAX;
        return float(v);
    }

    // An integer that must lie in [menor, maior]; one outside makes the file invalid.
    long long no_intervalo(size_t n, long long menor, long long maior) {
        long long v = inteiro(n);
        if (v < menor || v > maior) {
            fora_de_alcance = true;
            return menor;
        }
        return v;
    }
    uint8_t byte(size_t n) { return uint8_t(no_intervalo(n, 0, UINT8_MAX)); }

    void le(const campo& k, C* c) {
        switch (k.tipo) {
        case BYTE: c->*k.b = byte(k.bytes); break;
        case INT16: c->*k.i = int16_t(no_intervalo(k.bytes, INT16_MIN, INT16_MAX)); break;
        case DINHEIRO:
        case POPULARIDADE: c->*k.f = real(k.bytes); break;
        }
    }
};

// Letter case folded in ASCII: the player's locale must not decide (in Turkish 'I' is no 'i').
char minuscula(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool mesma_magica(const std::string& s, const char* magica) {
    if (s.size() < kMagica) return false;
    for (size_t i = 0; i < kMagica; ++i)
        if (minuscula(s[i]) != minuscula(magica[i])) return false;
    return true;
}

bool tamanho_valido(int n) { return n == 5 || n == 10 || n == 16 || n == 20 || n == 40; }

// The first road on the north edge, else on the west edge: the entrance of an older file.
bool procura_entrada(C* c) {
    c->estx = -1;
    c->esty = -1;
    for (int x = 0; x < c->TAMX; ++x)
        if (is_road(c->matriz[x][0])) {
            c->estx = int16_t(x);
            c->esty = 0;
            return true;
        }
    for (int y = 0; y < c->TAMX; ++y)
        if (is_road(c->matriz[0][y])) {
            c->estx = 0;
            c->esty = int16_t(y);
            return true;
        }
    return false;
}


// A city file on disk is at most 35392 slot bytes, each of which may take two bytes.
constexpr size_t kMaiorArquivo = 2 * (kMagica + 176 + 22 * GRADE * GRADE) + 64;

// What a rewrite of a city file cut short leaves: the start of its magic text, the line end
// written as CR LF, and never more than a whole file.
[[maybe_unused]] const bool temporario_conhecido = conhece_sobra(
    {nullptr, kMaiorArquivo, std::string(kMagicaAtual, kMagica - 1) + "\r\n"});

}  // namespace

cidade_salva cidade_atual() {
    C c;
    c.TAMX = TAMX;
    c.tem_mar = tem_mar;
    c.estx = estx;
    c.esty = esty;
    c.dinheiro = dinheiro;
    c.credito = credito;
    c.dinheiro_ant = dinheiro_ant;
    c.popularidade = popularidade;
    c.populacao = populacao;
    c.pop_ant = pop_ant;
    c.ano = ano;
    c.ano_mandato = ano_mandato;
    c.desmat = desmat;
    c.bomba_nova = bomba_nova;
    c.falta_escola = falta_escola;
    c.falta_praca = falta_praca;
    c.falta_creche = falta_creche;
    c.falta_bus = falta_bus;
    c.falta_policia = falta_policia;
    c.falta_hospital = falta_hospital;
    c.bombas = bombas;
    c.escolas = escolas;
    c.pracas = pracas;
    c.policias = policias;
    c.hospitais = hospitais;
    c.creches = creches;
    c.buses = buses;
    c.portos = portos;
    c.prefeitura = prefeitura;
    c.bancos = bancos;
    c.supers = supers;
    c.lojas = lojas;
    c.salas = salas;
    c.postos = postos;
    c.armazens = armazens;
    c.hoteis = hoteis;
    c.restaurantes = restaurantes;
    c.shoppings = shoppings;
    for (int x = 0; x < GRADE; ++x)
        for (int y = 0; y < GRADE; ++y) {
            c.matriz[x][y] = matriz[x][y];
            c.andares[x][y] = andares[x][y];
            c.vida_util[x][y] = vida_util[x][y];
            c.taxas[x][y] = taxas[x][y];
            c.pop[x][y] = pop[x][y];
        }
    return c;
}

std::string bytes_cidade(const cidade_salva& c) {
    std::string slots(kMagicaAtual, kMagica);
    for (const campo& k : cabecalho_atual) escreve(&slots, k, c);
    int n = c.TAMX <= GRADE ? c.TAMX : GRADE;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            poe_slot(&slots, SLOT_MATRIZ, std::to_string(unsigned(c.matriz[x][y])));
            poe_slot(&slots, SLOT_ANDARES, std::to_string(unsigned(c.andares[x][y])));
            poe_slot(&slots, SLOT_VIDA, std::to_string(unsigned(c.vida_util[x][y])));
            poe_slot(&slots, SLOT_TAXAS, real_no_slot(c.taxas[x][y], 2, SLOT_TAXAS));
            poe_slot(&slots, SLOT_POP, std::to_string(unsigned(c.pop[x][y])));
        }
    // Every line feed of the stream, padding included, goes to disk as CR LF.
    std::string disco;
    disco.reserve(slots.size() + slots.size() / 4);
    for (char ch : slots) {
        if (ch == '\n') disco += '\r';
        disco += ch;
    }
    return disco;
}

leitura_cidade le_cidade_de(const std::string& bytes, bool aceita_antiga, cidade_salva* out) {
    // A file saved by an editor may start with a UTF-8 byte-order mark.
    size_t inicio = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string s;
    s.reserve(bytes.size());
    for (size_t i = inicio; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        s += bytes[i];
    }
    bool atual = mesma_magica(s, kMagicaAtual);
    bool antiga = aceita_antiga && !atual && mesma_magica(s, kMagicaAntiga);
    if (!atual && !antiga) return leitura_cidade::magica_invalida;

    static C c;   // large: kept off the stack
    c = C();
    leitor l{s};
    l.at = kMagica;
    if (atual) {
        for (const campo& k : cabecalho_atual) l.le(k, &c);
    } else {
        for (const campo& k : cabecalho_antigo) l.le(k, &c);
        // The older layout knows none of these.
        c.shoppings = c.buses = c.portos = c.creches = c.prefeitura = c.desmat = c.tem_mar = 0;
        c.falta_escola = c.falta_praca = c.falta_creche = c.falta_bus = c.falta_policia = c.falta_hospital = 0;
        c.popularidade = 0.0f;
    }
    if (l.falta || l.fora_de_alcance || !tamanho_valido(c.TAMX)) return leitura_cidade::invalida;
    for (int x = 0; x < c.TAMX; ++x)
        for (int y = 0; y < c.TAMX; ++y) {
            c.matriz[x][y] = uint8_t(l.no_intervalo(SLOT_MATRIZ, kPrimeiroCodigo, kUltimoCodigo));
            c.andares[x][y] = l.byte(SLOT_ANDARES);
            c.vida_util[x][y] = l.byte(SLOT_VIDA);
            c.taxas[x][y] = l.real(SLOT_TAXAS);
            c.pop[x][y] = l.byte(SLOT_POP);
        }
    if (l.falta || l.fora_de_alcance) return leitura_cidade::invalida;
    if (antiga) {
        if (!procura_entrada(&c)) return leitura_cidade::sem_entrada;
    } else if (c.estx != -1 && (c.estx < 0 || c.estx >= c.TAMX || c.esty < 0 || c.esty >= c.TAMX)) {
        // The walk starts at the entrance: one outside the grid would be walked outside it.
        return leitura_cidade::invalida;
    }
    *out = c;
    return leitura_cidade::ok;
}

void aplica_cidade(const cidade_salva& c) {
    TAMX = c.TAMX;
    tem_mar = c.tem_mar;
    estx = c.estx;
    esty = c.esty;
    dinheiro = c.dinheiro;
    credito = c.credito;
    dinheiro_ant = c.dinheiro_ant;
    popularidade = c.popularidade;
    populacao = c.populacao;
    pop_ant = c.pop_ant;
    ano = c.ano;
    ano_mandato = c.ano_mandato;
    desmat = c.desmat;
    bomba_nova = c.bomba_nova;
    falta_escola = c.falta_escola;
    falta_praca = c.falta_praca;
    falta_creche = c.falta_creche;
    falta_bus = c.falta_bus;
    falta_policia = c.falta_policia;
    falta_hospital = c.falta_hospital;
    bombas = c.bombas;
    escolas = c.escolas;
    pracas = c.pracas;
    policias = c.policias;
    hospitais = c.hospitais;
    creches = c.creches;
    buses = c.buses;
    portos = c.portos;
    prefeitura = c.prefeitura;
    bancos = c.bancos;
    supers = c.supers;
    lojas = c.lojas;
    salas = c.salas;
    postos = c.postos;
    armazens = c.armazens;
    hoteis = c.hoteis;
    restaurantes = c.restaurantes;
    shoppings = c.shoppings;
    for (int x = 0; x < c.TAMX && x < GRADE; ++x)
        for (int y = 0; y < c.TAMX && y < GRADE; ++y) {
            matriz[x][y] = c.matriz[x][y];
            andares[x][y] = c.andares[x][y];
            vida_util[x][y] = c.vida_util[x][y];
            taxas[x][y] = c.taxas[x][y];
            pop[x][y] = c.pop[x][y];
        }
    marcax = -1;
}

bool grava_arquivo_cidade(const std::string& file, const std::string& bytes) {
    return regrava_no_lugar(file, bytes, true);
}

bool le_arquivo_cidade(const std::string& file, std::string* bytes) {
    // Without blocking: a pipe or a terminal named as a city must not stop the game.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {   // a directory, a device, a pipe
        ::close(fd);
        return false;
    }
    std::string s;
    char buf[8192];
    bool ok = true;
    while (s.size() < kMaiorArquivo) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;   // a directory, or a read error
            break;
        }
        if (n == 0) break;
        s.append(buf, size_t(n));
    }
    ::close(fd);
    if (!ok) return false;
    if (s.size() > kMaiorArquivo) s.resize(kMaiorArquivo);
    *bytes = std::move(s);
    return true;
}
