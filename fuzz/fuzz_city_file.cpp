// Fuzzes the city file reader: whatever the bytes, a file is either refused whole or read
// into a city of a size the game has, with its entrance on the grid; such a city walks its
// roads inside the grid, and written again it reads back. A value too long for its slot is
// cut by the writer, so the bytes settle after one more writing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "model/city_state.h"
#include "model/road_walk.h"
#include "persistence/city_file.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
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
