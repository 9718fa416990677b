// Fuzzes the records-file reader: whatever the bytes, the fields stay in their slots, a list
// read back from its own bytes is the same list, and a new entry keeps the list in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "records/records_file.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool same(const lista_recordes& a, const lista_recordes& b) {
    for (int i = 0; i < 10; ++i)
        if (a.e[i].nome != b.e[i].nome || a.e[i].anos != b.e[i].anos) return false;
    return true;
}

void check_fields(const lista_recordes& l) {
    for (const entrada_recorde& e : l.e) {
        check(e.nome.size() <= size_t(kMaxNome) && e.nome.find('\0') == std::string::npos);
        check(e.anos.size() <= size_t(kMaxAnos) && e.anos.find('\0') == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    lista_recordes l;
    if (!le_recordes_de(bytes, &l)) {
        check(size < size_t(kTamanhoRecordes));
        return 0;
    }
    check_fields(l);
    std::string again = bytes_recordes(l);
    check(again.size() == size_t(kTamanhoRecordes));
    lista_recordes back;
    check(le_recordes_de(again, &back) && same(l, back));

    // The bytes past the list give a typed name and a year count for a new entry.
    std::string tail = bytes.substr(size_t(kTamanhoRecordes));
    int years = tail.size() >= 2 ? (uint8_t(tail[0]) << 8 | uint8_t(tail[1])) - 1000 : 1;
    std::string name = tail.size() > 2 ? tail.substr(2) : std::string();
    lista_recordes sorted = insere_recorde(l, name, years);
    check_fields(sorted);
    // The exchange sort leaves the years in order, highest first.
    for (int i = 0; i + 1 < 10; ++i) check(anos_de(sorted.e[i]) >= anos_de(sorted.e[i + 1]));
    check(corta_nome(name).size() <= size_t(kMaxNome));
    return 0;
}
