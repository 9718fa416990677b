// Fuzzes the city file reader: whatever the bytes, a file is either refused whole or read
// into a city of a size the game has, with its entrance on the grid and every tile in the
// catalogue; such a city walks its roads inside the grid, and written again it reads back.
// The bytes go through a file and the same reading as a load (open, size cap). A value the
// writer must round to fit its slot settles after one more writing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <fstream>
#include "tests/temporary_folder.h"
#include "model/city_state.h"
#include "model/road_walk.h"
#include "persistence/city_file.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

std::string g_arquivo;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string tmpl = make_temporary_folder("tc-fuzz-city");
    if (tmpl.empty()) std::abort();
    g_arquivo = std::string(tmpl) + "/city.cid";
    static std::string pasta = tmpl;
    std::atexit([] {
        ::unlink(g_arquivo.c_str());
        ::rmdir(pasta.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(g_arquivo, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        check(bool(out));
    }
    std::string bytes;
    check(le_arquivo_cidade(g_arquivo, &bytes));
    check(bytes.size() <= size && bytes == std::string(reinterpret_cast<const char*>(data), bytes.size()));
    for (bool older : {true, false}) {
        static cidade_salva c;
        c.TAMX = 123;
        leitura_cidade r = le_cidade_de(bytes, older, &c);
        if (r != leitura_cidade::ok) {
            check(c.TAMX == 123);   // a refused file hands nothing out
            continue;
        }
        int n = c.TAMX;
        check(n == 5 || n == 10 || n == 16 || n == 20 || n == 40);
        check(c.estx == -1 || (c.estx >= 0 && c.estx < n && c.esty >= 0 && c.esty < n));
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) check(c.matriz[x][y] >= 100 && c.matriz[x][y] <= 140);

        static cidade_salva back;
        check(le_cidade_de(bytes_cidade(c), false, &back) == leitura_cidade::ok);
        std::string settled = bytes_cidade(back);
        check(le_cidade_de(settled, false, &back) == leitura_cidade::ok);
        check(bytes_cidade(back) == settled);

        // The city in memory takes it and walks it (the load's own steps, without a window).
        aplica_cidade(c);
        refaz_percurso();
        check(ult_ordem >= 0 && ult_ordem <= n * n);
        for (int i = 0; i < ult_ordem; ++i) check(ordem[i].x < n && ordem[i].y < n);
    }
    return 0;
}
