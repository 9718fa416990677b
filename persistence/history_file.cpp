// The history companion of a city file: its name, its rows, writing and reading it.
#include "persistence/history_file.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <charconv>
#include <sstream>
#include "model/city_state.h"
#include "persistence/rewrite.h"
#include "platform/translate.h"
#include "view/text_format.h"

// Turns the yearly figures of a city into comma-separated text beside the city file, and back.
// Saving formats the history held in memory and hands the bytes to the shared rewrite, once
// whatever already bears that name has proved to be a history. Loading runs the other way: bounded
// read, strict parse, then the result replaces the history in memory, or a fresh one starts with a
// note. Writer and parser share one column order, so a column changed in the header must change in
// both.
const char kCabecalhoHistoria[] =
    "year,population,cash,popularity,paving_credit,taxes,interest,payroll,pump_maintenance,power_bill,expenses";

namespace {

const char kSufixo[] = ".history.csv";
// More years than any city could play: a longer file is no history of ours.
constexpr size_t kMaiorHistoria = 4u << 20;

const char kNotaSem[] = N_("No history was kept with this city: it starts at year %1.");
const char kNotaIlegivel[] = N_("The history kept with this city could not be read: it starts again at year %1.");

bool termina_com(const std::string& s, const char* fim) {
    const std::string f(fim);
    return s.size() >= f.size() && s.compare(s.size() - f.size(), f.size(), f) == 0;
}

// A history's leftover, for the clean-up after a save cut short: its name and its header.
bool nome_historia(const std::string& base) { return termina_com(base, kSufixo); }
// Runs during static initialization, before any clean-up can ask for the known kinds. The 16 bytes
// are "year,population,", well within the 64 the clean-up reads from a leftover.
[[maybe_unused]] const bool temporario_conhecido =
    conhece_sobra({nome_historia, kMaiorHistoria, std::string(kCabecalhoHistoria, 16)});

// A figure with a point and `casas` decimals whatever the locale; never "-0.00".
std::string fixo(double v, int casas) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v == 0.0 ? 0.0 : v, std::chars_format::fixed, casas);
    std::string s = r.ec == std::errc() ? std::string(buf, r.ptr) : "0";
    // A small negative can still round to zero: -0.001 with two decimals gives "-0.00", which
    // loses its sign here.
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
    return s;
}

template <class T>
bool numero(const std::string& s, T* v) {
    // The whole field must be a number: "12x" stops before the end and is refused.
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), *v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool le_linha(const std::string& linha, ano_historia* a) {
    std::vector<std::string> c;
    std::string campo;
    std::istringstream in(linha);
    while (std::getline(in, campo, ',')) c.push_back(campo);
    // getline yields no field after a final comma: "1,2," gives only "1" and "2". Adding the empty
    // one makes a full row with a stray comma count 12 fields and fail.
    if (!linha.empty() && linha.back() == ',') c.push_back("");
    if (c.size() != 11) return false;
    // In column order from the third field on: reais[0] takes c[2], reais[8] takes c[10].
    double* reais[] = {&a->dinheiro, &a->popularidade, &a->credito, &a->impostos, &a->juros,
                       &a->folha,    &a->manut_bomba,  &a->manut_energia, &a->despesas};
    if (!numero(c[0], &a->ano) || !numero(c[1], &a->populacao)) return false;
    for (size_t i = 0; i < 9; ++i)
        if (!numero(c[i + 2], reais[i])) return false;
    return true;
}

// The file's bytes, only from a regular file and never more than a history holds.
bool le_arquivo(const std::string& file, std::string* bytes) {
    // O_NONBLOCK keeps a pipe of that name from hanging the open; fstat then checks the very file
    // that was opened.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) > kMaiorHistoria) {
        ::close(fd);
        return false;
    }
    std::string s;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) {
        s.append(buf, size_t(n));
        // The file may grow after fstat, so the limit is tested again while reading.
        if (s.size() > kMaiorHistoria) break;
    }
    ::close(fd);
    if (n < 0 || s.size() > kMaiorHistoria) return false;
    *bytes = std::move(s);
    return true;
}

}  // namespace

std::string arquivo_historia(const std::string& cidade) {
    std::string base = cidade;
    if (base.size() >= 4) {
        // "Town.CID" gives "Town.history.csv", while "Town.txt" keeps its ending and gives
        // "Town.txt.history.csv".
        std::string final = base.substr(base.size() - 4);
        for (char& ch : final)
            if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
        if (final == ".cid") base.resize(base.size() - 4);
    }
    return base + kSufixo;
}

std::string bytes_historia(const std::vector<ano_historia>& anos) {
    std::string s = std::string(kCabecalhoHistoria) + "\n";
    for (const ano_historia& a : anos) {
        s += std::to_string(a.ano) + "," + std::to_string(a.populacao);
        for (double v : {a.dinheiro}) s += "," + fixo(v, 2);
        s += "," + fixo(a.popularidade, 1);
        for (double v : {a.credito, a.impostos, a.juros, a.folha, a.manut_bomba, a.manut_energia, a.despesas})
            s += "," + fixo(v, 2);
        s += "\n";
    }
    return s;
}

bool le_historia(const std::string& bytes, int ano_da_cidade, std::vector<ano_historia>* anos) {
    std::istringstream in(bytes);
    std::string linha;
    auto proxima = [&]() {
        if (!std::getline(in, linha)) return false;
        // Accepts files whose lines end in CR LF.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        return true;
    };
    if (!proxima() || linha != kCabecalhoHistoria) return false;
    std::vector<ano_historia> lidos;
    while (proxima()) {
        if (linha.empty()) continue;
        ano_historia a;
        if (!le_linha(linha, &a)) return false;
        if (a.ano < 1 || a.ano > ano_da_cidade) return false;
        // Years must strictly increase, so a repeated year is refused, but gaps are allowed.
        if (!lidos.empty() && a.ano <= lidos.back().ano) return false;
        lidos.push_back(a);
    }
    *anos = std::move(lidos);
    return true;
}

bool grava_historia_de(const std::string& cidade) {
    // A file of that name that is no history (a city saved under such a name) is never
    // written over.
    const std::string arquivo = arquivo_historia(cidade);
    struct stat st;
    if (::stat(arquivo.c_str(), &st) == 0) {
        std::string antes;
        // An empty or unreadable file counts as foreign too, and the save of the history fails.
        if (!le_arquivo(arquivo, &antes) || antes.compare(0, sizeof kCabecalhoHistoria - 1, kCabecalhoHistoria) != 0)
            return false;
    }
    return regrava_no_lugar(arquivo, bytes_historia(historia()), true);
}

void carrega_historia_de(const std::string& cidade) {
    std::string bytes;
    // Needs the city's own year already loaded in ano, which bounds the rows and dates the notes.
    if (!le_arquivo(arquivo_historia(cidade), &bytes)) {
        historia_recomeca(ano, pf_trf(kNotaSem, {std::to_string(int(ano))}));
        return;
    }
    std::vector<ano_historia> anos;
    if (!le_historia(bytes, ano, &anos)) {
        historia_recomeca(ano, pf_trf(kNotaIlegivel, {std::to_string(int(ano))}));
        return;
    }
    // The start is the year before the first row: rows 3, 4, 5 give 2. A file with only its header
    // starts at the current year.
    historia_substitui(anos, anos.empty() ? int(ano) : anos.front().ano - 1);
}
