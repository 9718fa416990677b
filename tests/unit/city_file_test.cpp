// City files: the slots byte by byte, what the reader tolerates and what it refuses, and the
// save and load as the player meets them (messages, the city left alone on any failure, the
// view, menus, walk and traffic rebuilt on success).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <clocale>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "locales.h"
#include "model/random.h"
#include "persistence/city_file.h"
#include "records/records_file.h"
#include "resources/ids.h"
#include "view/status_line.h"
#include "unprivileged.h"

namespace fs = std::filesystem;

namespace {

// The slot stream of a file: its bytes with every CR LF back to LF.
std::string slots_of(const std::string& disk) {
    std::string s;
    for (size_t i = 0; i < disk.size(); ++i)
        if (!(disk[i] == '\r' && i + 1 < disk.size() && disk[i + 1] == '\n')) s += disk[i];
    return s;
}

std::string with_crlf(const std::string& slots) {
    std::string s;
    for (char c : slots) {
        if (c == '\n') s += '\r';
        s += c;
    }
    return s;
}

// Slot offsets of the current layout (a line end counts one byte).
constexpr size_t kPopularity = 16, kEstx = 22, kEsty = 25, kTamx = 28, kMoney = 31, kPopulation = 47,
                 kNewPump = 54, kPumps = 56, kShoppings = 94, kYears = 136, kCredit = 142, kHeader = 192;
// Offsets inside one block's 22 bytes.
constexpr size_t kCode = 0, kFloors = 4, kLife = 7, kTaxes = 10, kUnits = 18;

// A city of size n with something different in every saved item, built straight into a
// staging copy.
cidade_salva sample(int n) {
    cidade_salva c;
    c.TAMX = uint8_t(n);
    c.tem_mar = 1;
    c.estx = 0;
    c.esty = int16_t(n / 2);
    c.dinheiro = -1234.56f;
    c.credito = 17.25f;
    c.dinheiro_ant = 999.5f;
    c.popularidade = 42.7f;
    c.populacao = 321;
    c.pop_ant = 300;
    c.ano = 13;
    c.ano_mandato = 1;
    c.desmat = 6;
    c.bomba_nova = 1;
    c.falta_escola = 1;
    c.falta_bus = 1;
    uint8_t* counters[] = {&c.bombas, &c.escolas, &c.pracas, &c.policias, &c.hospitais, &c.creches,
                           &c.buses, &c.portos, &c.prefeitura, &c.bancos, &c.supers, &c.lojas,
                           &c.salas, &c.postos, &c.armazens, &c.hoteis, &c.restaurantes, &c.shoppings};
    int k = 1;
    for (uint8_t* p : counters) *p = uint8_t(k++);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            c.matriz[x][y] = uint8_t(100 + (x * 7 + y * 3) % 41);
            c.andares[x][y] = uint8_t((x + y) % 11);
            c.vida_util[x][y] = uint8_t((x * y) % 31);
            c.taxas[x][y] = float((x * 13 + y * 7) % 97) / 4.0f;
            c.pop[x][y] = uint8_t((x * 31 + y) % 256);
        }
    c.matriz[0][n / 2] = 109;   // the entrance is a road
    return c;
}

// Both staging copies hold the same city over its area (floats as the file rounds them).
void expect_same_city(const cidade_salva& a, const cidade_salva& b) {
    EXPECT_EQ(a.TAMX, b.TAMX);
    EXPECT_EQ(bytes_cidade(a), bytes_cidade(b));
}

// The older layout's header slots, for files written by hand.
std::string slot(const std::string& text, size_t n) {
    std::string s = text + '\n';
    s.resize(n, '\0');
    return s.substr(0, n);
}
std::string older_file(int n, const std::function<int(int, int)>& code) {
    std::string s = kMagicaAntiga;
    s += slot(std::to_string(n), 3) + slot("500.00", 16) + slot("12", 7) + slot("0", 2);
    for (int i = 0; i < 13; ++i) s += slot(std::to_string(i + 1), 4);   // bombas .. salas
    s += slot("2", 2) + slot("10", 7) + slot("5", 6) + slot("3.00", 16) + slot("-1000.00", 16);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            s += slot(std::to_string(code(x, y)), 4) + slot("0", 3) + slot("0", 3) + slot("0.00", 8) + slot("0", 4);
    return with_crlf(s);
}

}  // namespace

// The example of a new 5x5 city saved in year 0: the first slots byte for byte, the header of
// 192 bytes, 22 bytes per block, and every LF on disk as CR LF.
TEST(CityFileBytes, NewFiveByFiveCityInYearZero) {
    city_state_reset();
    TAMX = 5;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) matriz[x][y] = 100;
    std::string disk = bytes_cidade(cidade_atual());
    std::string s = slots_of(disk);
    ASSERT_EQ(s.size(), 742u);
    EXPECT_EQ(disk.size(), s.size() + size_t(std::count(s.begin(), s.end(), '\n')));
    EXPECT_EQ(disk.find('\n'), 16u);
    EXPECT_EQ(disk.substr(0, 17), "*TerraCidadela*\r\n");
    EXPECT_EQ(s.substr(kPopularity, 4), std::string("0.0\n"));
    EXPECT_EQ(s[kPopularity + 4], '\0');
    EXPECT_EQ(s.substr(kEstx, 3), "-1\n");
    EXPECT_EQ(s.substr(kEsty, 3), "-1\n");
    EXPECT_EQ(s.substr(kTamx, 3), std::string("5\n\0", 3));
    EXPECT_EQ(s.substr(kMoney, 6), std::string("0.00\n\0", 6));
    EXPECT_EQ(s.substr(kPopulation, 3), std::string("0\n\0", 3));
    EXPECT_EQ(s.substr(kHeader + kCode, 4), "100\n");
    EXPECT_EQ(s.substr(kHeader + kTaxes, 6), std::string("0.00\n\0", 6));
    // The last block, (4, 4), ends the file.
    EXPECT_EQ(s.substr(742 - 22, 4), "100\n");
    // Sizes 10, 16, 20 and 40 take 192 + 22 bytes a block.
    for (int n : {10, 16, 20, 40}) {
        TAMX = uint8_t(n);
        EXPECT_EQ(slots_of(bytes_cidade(cidade_atual())).size(), 192u + 22u * unsigned(n * n)) << n;
    }
}

// Each value fills its slot as written: a NUL after a shorter text, no NUL when text and LF
// fill it, and a text longer than its slot cut; the reader takes back what the slot kept.
TEST(CityFileBytes, ValuesInTheirSlots) {
    struct slot_case {
        const char* what;
        std::function<void(cidade_salva&)> set;
        size_t at, n;
        std::string bytes;
        std::function<bool(const cidade_salva&)> read_back;
    } cases[] = {
        {"a byte of 200", [](cidade_salva& c) { c.bombas = 200; }, kPumps, 4, "200\n",
         [](const cidade_salva& c) { return c.bombas == 200; }},
        {"a flag of 1", [](cidade_salva& c) { c.bomba_nova = 1; }, kNewPump, 2, "1\n",
         [](const cidade_salva& c) { return c.bomba_nova == 1; }},
        {"a flag of 0", [](cidade_salva& c) { c.bomba_nova = 0; }, kNewPump, 2, "0\n",
         [](const cidade_salva& c) { return c.bomba_nova == 0; }},
        {"year 10000 without a NUL", [](cidade_salva& c) { c.ano = 10000; }, kYears, 6, "10000\n",
         [](const cidade_salva& c) { return c.ano == 10000; }},
        {"a negative year", [](cidade_salva& c) { c.ano = -5; }, kYears, 4, std::string("-5\n\0", 4),
         [](const cidade_salva& c) { return c.ano == -5; }},
        {"shopping centers in 5 bytes", [](cidade_salva& c) { c.shoppings = 255; }, kShoppings, 5,
         std::string("255\n\0", 5), [](const cidade_salva& c) { return c.shoppings == 255; }},
        {"popularity 100.0 fills 6 bytes", [](cidade_salva& c) { c.popularidade = 100.0f; }, kPopularity, 6,
         "100.0\n", [](const cidade_salva& c) { return c.popularidade == 100.0f; }},
        {"popularity rounded to one decimal", [](cidade_salva& c) { c.popularidade = 33.36f; }, kPopularity, 5,
         std::string("33.4\n", 5), [](const cidade_salva& c) { return std::fabs(c.popularidade - 33.4f) < 1e-4f; }},
        {"taxes of 12345.67 lose the LF", [](cidade_salva& c) { c.taxas[0][0] = 12345.67f; }, kHeader + kTaxes, 8,
         "12345.67", [](const cidade_salva& c) { return std::fabs(c.taxas[0][0] - 12345.67f) < 0.01f; }},
        {"money longer than 15 characters is cut",
         [](cidade_salva& c) { c.dinheiro = -123456790528.0f; }, kMoney, 16, "-123456790528.00",
         [](const cidade_salva& c) { return c.dinheiro == -123456790528.0f; }},
        {"credit with two decimals", [](cidade_salva& c) { c.credito = 2.5f; }, kCredit, 6,
         std::string("2.50\n\0", 6), [](const cidade_salva& c) { return c.credito == 2.5f; }},
        {"floors and life of a block", [](cidade_salva& c) { c.andares[0][0] = 10; c.vida_util[0][0] = 25; },
         kHeader + kFloors, 6, "10\n25\n",
         [](const cidade_salva& c) { return c.andares[0][0] == 10 && c.vida_util[0][0] == 25; }},
        {"tax units of a block", [](cidade_salva& c) { c.pop[0][0] = 255; }, kHeader + kUnits, 4, "255\n",
         [](const cidade_salva& c) { return c.pop[0][0] == 255; }},
    };
    for (const slot_case& k : cases) {
        cidade_salva c = sample(5);
        k.set(c);
        std::string disk = bytes_cidade(c);
        EXPECT_EQ(slots_of(disk).substr(k.at, k.n), k.bytes) << k.what;
        cidade_salva back;
        ASSERT_EQ(le_cidade_de(disk, true, &back), leitura_cidade::ok) << k.what;
        EXPECT_TRUE(k.read_back(back)) << k.what;
    }
}

// A city of every size comes back the same from its own bytes, and from the same slots with
// plain LF line ends or a magic in other letter case.
TEST(CityFileReader, EverySizeReadsBackItsOwnBytes) {
    for (int n : {5, 10, 16, 20, 40}) {
        cidade_salva c = sample(n);
        std::string disk = bytes_cidade(c);
        std::string variants[] = {disk, slots_of(disk), "*terracidadela*" + disk.substr(15),
                                  "*TERRACIDADELA*" + disk.substr(15) + "extra bytes after the last slot"};
        for (const std::string& v : variants) {
            cidade_salva back;
            ASSERT_EQ(le_cidade_de(v, true, &back), leitura_cidade::ok) << n;
            expect_same_city(c, back);
            EXPECT_EQ(back.estx, 0);
            EXPECT_EQ(back.esty, n / 2);
            EXPECT_EQ(back.populacao, 321);
            EXPECT_FLOAT_EQ(back.dinheiro, -1234.56f);
            EXPECT_EQ(back.restaurantes, 17);
        }
    }
}

// A slot's number may follow blanks and ends at the first character that cannot continue it;
// a slot with no number reads 0.
TEST(CityFileReader, NumbersAtTheStartOfTheirSlots) {
    std::string s = slots_of(bytes_cidade(sample(5)));
    s.replace(kPumps, 4, std::string(" 7x\n", 4));
    s.replace(kMoney, 16, slot("  -12.5abc", 16));
    s.replace(kYears, 6, slot("+9", 6));
    s.replace(kCredit, 16, slot("1.5e2", 16));
    s.replace(kHeader + kLife, 3, slot("zz", 3));
    cidade_salva back;
    ASSERT_EQ(le_cidade_de(s, true, &back), leitura_cidade::ok);
    EXPECT_EQ(back.bombas, 7);
    EXPECT_FLOAT_EQ(back.dinheiro, -12.5f);
    EXPECT_EQ(back.ano, 9);
    EXPECT_FLOAT_EQ(back.credito, 150.0f);
    EXPECT_EQ(back.vida_util[0][0], 0);
}

// The older layout: its fields, the ones it lacks set to nothing, and the entrance found on
// the north edge first, then on the west edge; without either there is no city.
TEST(CityFileReader, OlderLayoutAndItsEntrance) {
    struct entrance_case {
        const char* what;
        std::function<int(int, int)> code;
        leitura_cidade result;
        int estx, esty;
    } cases[] = {
        {"north edge wins", [](int x, int y) { return (x == 3 && y == 0) || (x == 0 && y == 2) ? 101 : 100; },
         leitura_cidade::ok, 3, 0},
        {"west edge, first road", [](int x, int y) { return x == 0 && (y == 2 || y == 5) ? 105 : 100; },
         leitura_cidade::ok, 0, 2},
        {"any road kind", [](int x, int y) { return x == 4 && y == 0 ? 110 : 100; }, leitura_cidade::ok, 4, 0},
        {"no road on either edge", [](int x, int y) { return x == 3 && y == 3 ? 101 : 100; },
         leitura_cidade::sem_entrada, -1, -1},
        {"a lot is not a road", [](int x, int) { return x == 0 ? 111 : 100; }, leitura_cidade::sem_entrada, -1, -1},
    };
    for (const entrance_case& k : cases) {
        cidade_salva back;
        back.estx = 77;
        leitura_cidade r = le_cidade_de(older_file(10, k.code), true, &back);
        ASSERT_EQ(r, k.result) << k.what;
        if (r != leitura_cidade::ok) {
            EXPECT_EQ(back.estx, 77) << k.what << ": nothing is handed out";
            continue;
        }
        EXPECT_EQ(back.estx, k.estx) << k.what;
        EXPECT_EQ(back.esty, k.esty) << k.what;
        EXPECT_EQ(back.TAMX, 10);
        EXPECT_FLOAT_EQ(back.dinheiro, 500.0f);
        EXPECT_EQ(back.populacao, 12);
        EXPECT_EQ(back.bombas, 1);
        EXPECT_EQ(back.hospitais, 5);
        EXPECT_EQ(back.salas, 13);
        EXPECT_EQ(back.ano_mandato, 2);
        EXPECT_EQ(back.pop_ant, 10);
        EXPECT_EQ(back.ano, 5);
        EXPECT_FLOAT_EQ(back.credito, 3.0f);
        EXPECT_FLOAT_EQ(back.dinheiro_ant, -1000.0f);
        EXPECT_EQ(back.popularidade, 0.0f);
        EXPECT_EQ(back.tem_mar + back.shoppings + back.buses + back.portos + back.creches + back.prefeitura +
                      back.desmat + back.falta_escola + back.falta_bus + back.falta_praca,
                  0);
    }
    // The sample city takes only the current layout.
    cidade_salva back;
    EXPECT_EQ(le_cidade_de(older_file(10, [](int, int) { return 101; }), false, &back),
              leitura_cidade::magica_invalida);
}

// Files the program never writes are refused as a whole: a wrong magic, a file that ends
// before its last slot, a size the game does not have, an entrance outside the grid, a
// number no field can hold.
TEST(CityFileReader, RefusesWhatIsNotAWholeCity) {
    std::string good = slots_of(bytes_cidade(sample(10)));
    auto with = [&](size_t at, size_t n, const std::string& text) {
        std::string s = good;
        s.replace(at, n, slot(text, n));
        return s;
    };
    struct refusal { const char* what; std::string bytes; leitura_cidade result; } cases[] = {
        {"empty", "", leitura_cidade::magica_invalida},
        {"another magic", "*TerraCidadelaX\n" + good.substr(16), leitura_cidade::magica_invalida},
        {"the magic alone", good.substr(0, 16), leitura_cidade::invalida},
        {"cut inside the header", good.substr(0, 100), leitura_cidade::invalida},
        {"one byte short", good.substr(0, good.size() - 1), leitura_cidade::invalida},
        {"size 7", with(kTamx, 3, "7"), leitura_cidade::invalida},
        {"size 0", with(kTamx, 3, "0"), leitura_cidade::invalida},
        {"entrance east of the grid", with(kEstx, 3, "10"), leitura_cidade::invalida},
        {"entrance row -1", with(kEsty, 3, "-1"), leitura_cidade::invalida},
        {"entrance column -2", with(kEstx, 3, "-2"), leitura_cidade::invalida},
        {"money beyond any float", with(kMoney, 16, "9e99"), leitura_cidade::invalida},
        {"taxes beyond any float", with(kHeader + kTaxes, 8, "-1e50"), leitura_cidade::invalida},
    };
    for (const refusal& k : cases) {
        cidade_salva back;
        back.TAMX = 99;
        EXPECT_EQ(le_cidade_de(k.bytes, true, &back), k.result) << k.what;
        EXPECT_EQ(back.TAMX, 99) << k.what << ": nothing is handed out";
    }
    // A 5x5 file whose size slot says 40 ends long before its last block.
    std::string small = slots_of(bytes_cidade(sample(5)));
    small.replace(kTamx, 3, "40\n");
    cidade_salva back;
    EXPECT_EQ(le_cidade_de(small, true, &back), leitura_cidade::invalida);
    // No entrance at all is a city saved before its first road.
    EXPECT_EQ(le_cidade_de(with(kEstx, 3, "-1"), true, &back), leitura_cidade::ok);
}

// Money too large for its "%.2f" text in a 16-byte slot is written in the shortest text that
// reads back to the same float, so every amount the game can hold comes back whole, down to
// the extremes of a float; taxes and popularity likewise where their slots allow it.
TEST(CityFileBytes, NumbersTooLongForTheirSlotsComeBackWhole) {
    struct number_case {
        const char* what;
        float cidade_salva::*field;
        float value;
        size_t at, n;
        const char* text;   // the slot's text, or nullptr when only the round trip matters
    } cases[] = {
        {"a cash of D$ -1,099,999,978,979,328", &cidade_salva::dinheiro, -1099999978979328.0f, kMoney, 16, "-1.1e+15"},
        {"the largest cash", &cidade_salva::dinheiro, FLT_MAX, kMoney, 16, "3.4028235e+38"},
        {"the largest debt", &cidade_salva::dinheiro, -FLT_MAX, kMoney, 16, "-3.4028235e+38"},
        {"credit of 1e15", &cidade_salva::credito, 1e15f, kCredit, 16, "1e+15"},
        {"last year's cash of 2^60", &cidade_salva::dinheiro_ant, 1152921504606846976.0f, kCredit + 16, 16, nullptr},
        {"a cash just too long", &cidade_salva::dinheiro, -1234567954432.0f, kMoney, 16, nullptr},
        {"popularity of 1e10", &cidade_salva::popularidade, 1e10f, kPopularity, 6, "1e+10"},
    };
    for (const number_case& k : cases) {
        cidade_salva c = sample(5);
        c.*k.field = k.value;
        std::string s = slots_of(bytes_cidade(c));
        if (k.text) {
            EXPECT_EQ(s.substr(k.at, k.n), slot(k.text, k.n)) << k.what;
        }
        cidade_salva back;
        ASSERT_EQ(le_cidade_de(s, true, &back), leitura_cidade::ok) << k.what;
        EXPECT_EQ(back.*k.field, k.value) << k.what;
        EXPECT_EQ(slots_of(bytes_cidade(back)), s) << k.what << ": saved again, the same bytes";
    }
    // A block's taxes of 123456: "123456.00" is too long for 8 bytes, "123456" is the same float.
    cidade_salva c = sample(5);
    c.taxas[0][0] = 123456.0f;
    std::string s = slots_of(bytes_cidade(c));
    EXPECT_EQ(s.substr(kHeader + kTaxes, 8), slot("123456", 8));
    cidade_salva back;
    ASSERT_EQ(le_cidade_de(s, true, &back), leitura_cidade::ok);
    EXPECT_EQ(back.taxas[0][0], 123456.0f);
    // Amounts whose "%.2f" text fits keep it, as every earlier file has it; the smallest
    // amounts are money rounded to cents.
    struct kept { float value; const char* text; } fits[] = {
        {-999999995904.0f, "-999999995904.00"}, {123456790528.0f, "123456790528.00"},
        {FLT_MIN, "0.00"}, {-FLT_TRUE_MIN, "-0.00"}, {1234.5f, "1234.50"},
    };
    for (const kept& k : fits) {
        cidade_salva m = sample(5);
        m.dinheiro = k.value;
        EXPECT_EQ(slots_of(bytes_cidade(m)).substr(kMoney, 16), slot(k.text, 16)) << k.text;
    }
}

// A value that does not fit its field is refused like any broken file, in either layout:
// a 16-bit field outside -32768..32767, a byte outside 0..255, a tile code outside the
// catalogue (100 to 140). Every value the field can hold is still read.
TEST(CityFileReader, ValuesOutsideTheirFieldsAreRefused) {
    std::string good = slots_of(bytes_cidade(sample(10)));
    auto with = [&](size_t at, size_t n, const std::string& text) {
        std::string s = good;
        s.replace(at, n, slot(text, n));
        return s;
    };
    const size_t last_block = kHeader + 22 * 99;
    struct field_case { const char* what; size_t at, n; const char* text; bool ok; } cases[] = {
        {"a population of 99999", kPopulation, 7, "99999", false},
        {"a population of -40000", kPopulation, 7, "-40000", false},
        {"a population of 32767", kPopulation, 7, "32767", true},
        {"a population of -32768", kPopulation, 7, "-32768", true},
        {"a year of 32768", kYears, 6, "32768", false},
        {"pumps of 256", kPumps, 4, "256", false},
        {"pumps of -1", kPumps, 4, "-1", false},
        {"pumps of 255", kPumps, 4, "255", true},
        {"a flag of -1", kNewPump, 2, "-", true},   // a sign alone is no number: 0
        {"a size of 261 (5 once wrapped)", kTamx, 3, "261", false},
        {"a tile code of 99", kHeader + kCode, 4, "99", false},
        {"a tile code of 141", last_block + kCode, 4, "141", false},
        {"a tile code of 0", kHeader + kCode, 4, "0", false},
        {"a tile code of 356 (100 once wrapped)", kHeader + kCode, 4, "356", false},
        {"a tile code of 140", kHeader + kCode, 4, "140", true},
        {"floors of 256", kHeader + kFloors, 3, "256", false},
        {"a life of -1", last_block + kLife, 3, "-1", false},
        {"tax units of 300", kHeader + kUnits, 4, "300", false},
    };
    for (const field_case& k : cases) {
        cidade_salva back;
        back.TAMX = 99;
        EXPECT_EQ(le_cidade_de(with(k.at, k.n, k.text), true, &back),
                  k.ok ? leitura_cidade::ok : leitura_cidade::invalida) << k.what;
        if (!k.ok) {
            EXPECT_EQ(back.TAMX, 99) << k.what << ": nothing is handed out";
        }
    }
    // The older layout: its own slots are checked the same way; what it allows stays allowed.
    auto older_with = [](size_t at, size_t n, const std::string& text) {
        std::string s = slots_of(older_file(10, [](int x, int y) { return x == 1 && y == 0 ? 101 : 140; }));
        s.replace(at, n, slot(text, n));
        return s;
    };
    constexpr size_t kOlderPopulation = 35, kOlderHeader = 143;
    cidade_salva back;
    EXPECT_EQ(le_cidade_de(older_with(kOlderPopulation, 7, "70000"), true, &back), leitura_cidade::invalida);
    EXPECT_EQ(le_cidade_de(older_with(kOlderHeader, 4, "255"), true, &back), leitura_cidade::invalida);
    EXPECT_EQ(le_cidade_de(older_with(kOlderPopulation, 7, "-32768"), true, &back), leitura_cidade::ok);
    EXPECT_EQ(back.populacao, -32768);
    EXPECT_EQ(back.matriz[9][9], 140);
}

// Harmless differences an editor makes are accepted: a UTF-8 byte-order mark before the
// magic, a file without its last line end (CR LF or LF), both at once, in either layout.
// A file missing more than its last line end is still cut short.
TEST(CityFileReader, ByteOrderMarkAndMissingLastLineEndAreAccepted) {
    cidade_salva c = sample(10);
    c.pop[9][9] = 200;   // the last slot, "200" and its line end, fills its 4 bytes
    const std::string disk = bytes_cidade(c);
    const std::string bom = "\xEF\xBB\xBF";
    std::string older = slots_of(older_file(5, [](int x, int y) { return x == 2 && y == 0 ? 101 : 100; }));
    older = with_crlf(older.replace(older.size() - 4, 4, "200\n"));
    struct lenient { const char* what; std::string bytes; leitura_cidade result; } cases[] = {
        {"byte-order mark", bom + disk, leitura_cidade::ok},
        {"byte-order mark, LF line ends", bom + slots_of(disk), leitura_cidade::ok},
        {"no last CR LF", disk.substr(0, disk.size() - 2), leitura_cidade::ok},
        {"no last LF, the CR left", disk.substr(0, disk.size() - 1), leitura_cidade::ok},
        {"no last LF, LF line ends", slots_of(disk).substr(0, slots_of(disk).size() - 1), leitura_cidade::ok},
        {"both", bom + disk.substr(0, disk.size() - 2), leitura_cidade::ok},
        {"older layout, both", bom + older.substr(0, older.size() - 2), leitura_cidade::ok},
        {"the last line end and a digit missing", disk.substr(0, disk.size() - 3), leitura_cidade::invalida},
        {"the last slot missing", disk.substr(0, disk.size() - 5), leitura_cidade::invalida},
        {"a mark that is not UTF-8's", "\xEF\xBB" + disk, leitura_cidade::magica_invalida},
        {"two marks", bom + bom + disk, leitura_cidade::magica_invalida},
    };
    for (const lenient& k : cases) {
        cidade_salva back;
        ASSERT_EQ(le_cidade_de(k.bytes, true, &back), k.result) << k.what;
        if (k.result != leitura_cidade::ok || k.bytes.find("TerraVilarejo") != std::string::npos) continue;
        EXPECT_EQ(bytes_cidade(back), disk) << k.what;
    }
}

// A last slot whose padding ends with a line end (written so elsewhere: padding means
// nothing) and whose file lost that last line end, as an editor or a transfer may: the file
// loads. Every other file short of its last slot's bytes is still refused.
TEST(CityFileReader, LastSlotThatLostThePaddingsLastLineEndLoads) {
    cidade_salva c = sample(5);
    c.pop[4][4] = 7;   // the last slot: "7", its line end, a NUL and one padding byte
    std::string slots = slots_of(bytes_cidade(c));
    ASSERT_EQ(slots.substr(slots.size() - 4), std::string("7\n\0\0", 4));
    slots.back() = '\n';   // the padding ends with a line end
    const std::string disk = with_crlf(slots);
    const std::string lf = slots;
    struct short_case { const char* what; std::string bytes; leitura_cidade result; } cases[] = {
        {"whole", disk, leitura_cidade::ok},
        {"no last CR LF", disk.substr(0, disk.size() - 2), leitura_cidade::ok},
        {"no last LF, LF line ends", lf.substr(0, lf.size() - 1), leitura_cidade::ok},
        {"byte-order mark, no last CR LF", "\xEF\xBB\xBF" + disk.substr(0, disk.size() - 2), leitura_cidade::ok},
        {"the NUL missing too", disk.substr(0, disk.size() - 3), leitura_cidade::invalida},
        {"the text's line end missing too", disk.substr(0, disk.size() - 5), leitura_cidade::invalida},
        {"the last slot missing", lf.substr(0, lf.size() - 4), leitura_cidade::invalida},
    };
    for (const short_case& k : cases) {
        cidade_salva back;
        ASSERT_EQ(le_cidade_de(k.bytes, true, &back), k.result) << k.what;
        if (k.result == leitura_cidade::ok) expect_same_city(back, c);
    }
}

// The format has a decimal point whatever the locale of the process (the desktop program
// runs in the player's locale).
TEST(CityFileBytes, DecimalPointInEveryLocale) {
    std::string why;
    std::string found = set_player_locale(LC_ALL, {"de_DE.UTF-8", "pt_BR.UTF-8", "fr_FR.UTF-8", "de_DE", "pt_BR"}, &why);
    if (found.empty()) GTEST_SKIP() << why;
    const std::string point = std::localeconv()->decimal_point;
    cidade_salva c = sample(5);
    std::string s = slots_of(bytes_cidade(c));
    cidade_salva back;
    leitura_cidade r = le_cidade_de(s, true, &back);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(point, ",") << found << " should write numbers with a decimal comma";
    EXPECT_EQ(s.substr(kMoney, 9), "-1234.56\n") << found;
    ASSERT_EQ(r, leitura_cidade::ok);
    EXPECT_FLOAT_EQ(back.dinheiro, -1234.56f);
}

// The magic's letter case is ignored in ASCII, whatever the letters of the player's locale
// (in Turkish the lower case of 'I' is no 'i').
TEST(CityFileReader, MagicInCapitalsUnderATurkishLocale) {
    std::string why;
    std::string found = set_player_locale(LC_CTYPE, {"tr_TR.UTF-8", "tr_TR.ISO-8859-9", "tr_TR"}, &why);
    if (found.empty()) GTEST_SKIP() << why;
    const bool dotless = std::tolower('I') != 'i';
    std::string disk = bytes_cidade(sample(5));
    cidade_salva back;
    leitura_cidade current = le_cidade_de("*TERRACIDADELA*" + disk.substr(15), true, &back);
    leitura_cidade older = le_cidade_de("*TERRAVILAREJO*" + older_file(5, [](int, int) { return 101; }).substr(15),
                                        true, &back);
    std::setlocale(LC_CTYPE, "C");
    EXPECT_TRUE(dotless) << found << " should not lower 'I' to 'i'";
    EXPECT_EQ(current, leitura_cidade::ok) << found;
    EXPECT_EQ(older, leitura_cidade::ok) << found;
}

namespace {

struct CityFile : game_fixture {
    void before_start() override {
        for (const char* f : {"terrav40.rec", "terrav20.rec", "terrav10.rec", "terrav5.rec", "terrav16.rec"})
            dir.add_game_file(f);
    }
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    // A city in play to start from: a new 5x5 one with a fixed seed.
    static void new_small_city() {
        fixa_semente(true, 99);
        command(CMD_CITY_5);
        fixa_semente(false, 0);
        hl_clear_events();
    }
    static std::vector<std::string> messages() {
        std::vector<std::string> m;
        for (const std::string& e : hl_events())
            if (e.rfind("sound ", 0) == 0 || e.rfind("message ", 0) == 0) m.push_back(e);
        return m;
    }
    static std::string message(const char* text) {
        return "message \"TerraCidadela\" " + hl_quote(text) + " ok";
    }
    static const int city_items[];
};
const int CityFile::city_items[] = {401, 427, 423, 402, 405, 403, 406, 421, 407, 422, 424,
                                    425, 431, 434, 435, 432, 426, 408, 409, 410, 411};

}  // namespace

// A load replaces the city and rebuilds what derives from it: the view (by quarters with the
// scroll window at 40x40, whole otherwise), the status line, the menus, the red mark, the
// walk and the traffic, the ship, the bar of the records list; options stay.
TEST_F(CityFile, LoadReplacesTheCityAndRebuildsTheView) {
    struct { int n; int cx, cy, scroll; int ship_row; } cases[] = {
        {20, 50, 35, -1, 19}, {40, 50, 35, 1, 38}, {10, 100, 70, -1, 9}};
    lista_recordes l = lista_limpa();
    l.e[9].anos = "3";
    ASSERT_TRUE(grava_recordes("terrav20.rec", l));
    for (const auto& k : cases) {
        new_small_city();
        command(CMD_COASTAL);
        command(CMD_ADVANCED);
        marcax = 2;
        cidade_salva c = sample(k.n);
        for (int y = 0; y < k.n; ++y) {   // one road, along column 1, from the entrance
            c.matriz[1][y] = 102;
            c.matriz[0][y] = c.matriz[2][y] = 100;
        }
        c.matriz[0][k.n / 2] = 109;
        ASSERT_TRUE(grava_arquivo_cidade(path("city.cid"), bytes_cidade(c)));
        gravar = 0;
        hl_clear_events();
        load_var(path("city.cid"));
        pump();
        EXPECT_TRUE(messages().empty()) << k.n;
        EXPECT_EQ(bytes_cidade(cidade_atual()), bytes_cidade(c)) << k.n;
        EXPECT_EQ(gravar, 2);
        EXPECT_EQ(marcax, -1);
        EXPECT_EQ(pos_scroll, k.scroll);
        EXPECT_EQ(hScroll != 0, k.n == 40);
        EXPECT_EQ(cxBloco, k.cx);
        EXPECT_EQ(cyBloco, k.cy);
        EXPECT_EQ(blocox, -1);
        EXPECT_EQ(ultimo, k.n == 20 ? 3 : 0);
        EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS), texto_status());
        EXPECT_EQ(texto_status(), "Year 13 - Popularity 42.7% - D$ -1234.56 - Pop.321 - Paving Stones Credit D$ 17.25");
        for (int id : city_items) EXPECT_FALSE(grayed(id)) << id;
        EXPECT_TRUE(grayed(CMD_SCROLL_BAR));
        EXPECT_TRUE(checked(CMD_COASTAL));
        EXPECT_EQ(mar, 1);
        EXPECT_EQ(nivel, 2);
        EXPECT_TRUE(checked(CMD_ADVANCED));
        // The walk from the entrance (0, n/2) along the road of column 1: n + 1 blocks.
        EXPECT_EQ(ult_ordem, k.n + 1);
        EXPECT_EQ(ordem[0].x, 0);
        EXPECT_EQ(ordem[0].y, k.n / 2);
        EXPECT_TRUE(pf_timer_running(hmae, 1));
        EXPECT_EQ(perc_ordem, 0);
        EXPECT_EQ(perc_ant, -1);
        EXPECT_EQ(navio_posx, k.n - 1);
        EXPECT_EQ(navio_posy, k.ship_row);
        EXPECT_EQ(navio_antx, -1);
        command(CMD_COASTAL);
        command(CMD_STANDARD);
    }
}

// A city saved before its first road loads without a walk and without traffic; the blocks
// outside a smaller loaded city keep what they held.
TEST_F(CityFile, LoadWithoutEntranceAndOutsideTheCity) {
    command(CMD_CITY_40);
    matriz[30][30] = 124;
    cidade_salva c = sample(5);
    c.estx = c.esty = -1;
    ASSERT_TRUE(grava_arquivo_cidade(path("first.cid"), bytes_cidade(c)));
    load_var(path("first.cid"));
    pump();
    EXPECT_EQ(gravar, 2);
    EXPECT_EQ(estx, -1);
    EXPECT_EQ(ult_ordem, 0);
    EXPECT_FALSE(pf_timer_running(hmae, 1));
    EXPECT_EQ(hScroll, 0u);
    EXPECT_EQ(pos_scroll, -1);
    EXPECT_EQ(matriz[30][30], 124);
}

// Every failed load says why with "ding.wav" and leaves the city, the view, the menus and
// gravar exactly as they were.
TEST_F(CityFile, FailedLoadsLeaveTheCityAsItWas) {
    std::string good = bytes_cidade(sample(10));
    struct failure { const char* what; const char* file; std::string bytes; const char* text; } cases[] = {
        {"no such file", "missing.cid", "", "There's no city saved with this name"},
        {"a directory", "folder.cid", "", "There's no city saved with this name"},
        {"not a city file", "notes.cid", "just some notes\r\n", "This is not a valid TerraCidadela city file"},
        {"older layout without an entrance", "old.cid", older_file(10, [](int, int) { return 100; }),
         "TerraCidadela can't load a file with no entrance"},
        {"cut short", "short.cid", good.substr(0, good.size() - 40), "This is not a valid TerraCidadela city file"},
        {"size 12", "twelve.cid", with_crlf(slots_of(good).replace(kTamx, 3, "12\n")),
         "This is not a valid TerraCidadela city file"},
    };
    fs::create_directory(path("folder.cid"));
    for (const failure& k : cases)
        if (!k.bytes.empty()) write_file(path(k.file), k.bytes);
    new_small_city();
    marcax = 1;
    gravar = 0;
    std::string before = bytes_cidade(cidade_atual());
    std::string status = pf_menu_item_text(menu(), CMD_STATUS);
    for (const failure& k : cases) {
        hl_clear_events();
        load_var(path(k.file));
        pump();
        std::vector<std::string> want = {"sound ding.wav", message(k.text)};
        EXPECT_EQ(messages(), want) << k.what;
        EXPECT_EQ(bytes_cidade(cidade_atual()), before) << k.what;
        EXPECT_EQ(TAMX, 5) << k.what;
        EXPECT_EQ(marcax, 1) << k.what;
        EXPECT_EQ(gravar, 0) << k.what;
        EXPECT_EQ(cxBloco, 200) << k.what;
        EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS), status) << k.what;
    }
}

// A save writes the city's bytes under the name given, says nothing, changes nothing, and
// leaves no other file behind; a saved city loads back as the same city.
TEST_F(CityFile, SaveWritesTheCityAndNothingElse) {
    new_small_city();
    fixa_semente(true, 5);
    command(CMD_CITY_20);
    fixa_semente(false, 0);
    dinheiro = 812.5f;
    ano = 3;
    std::string before = bytes_cidade(cidade_atual());
    auto files_before = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
    hl_clear_events();
    salva_var(path("mine.cid"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(read_file(path("mine.cid")), before);
    EXPECT_EQ(bytes_cidade(cidade_atual()), before);
    // The city and its history beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), files_before + 2);
    struct stat st;
    ASSERT_EQ(stat(path("mine.cid").c_str(), &st), 0);
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

    // Saving again over it keeps its permissions.
    ASSERT_EQ(chmod(path("mine.cid").c_str(), 0640), 0);
    dinheiro = 1.0f;
    salva_var(path("mine.cid"));
    ASSERT_EQ(stat(path("mine.cid").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(read_file(path("mine.cid")), bytes_cidade(cidade_atual()));

    new_small_city();
    load_var(path("mine.cid"));
    EXPECT_EQ(TAMX, 20);
    EXPECT_EQ(dinheiro, 1.0f);
    EXPECT_EQ(ano, 3);
}

// A save that cannot be done says "It was not possible to save your city" and leaves what was
// there untouched; a link is written through, not replaced.
TEST_F(CityFile, FailedSaveIsToldAndKeepsTheOldFile) {
    new_small_city();
    fs::create_directory(path("folder.cid"));
    struct failure { const char* what; std::string file; } cases[] = {
        {"no such directory", path("nowhere/city.cid")},
        {"a directory of that name", path("folder.cid")},
    };
    for (const failure& k : cases) {
        hl_clear_events();
        salva_var(k.file);
        std::vector<std::string> want = {"sound ding.wav", message("It was not possible to save your city")};
        EXPECT_EQ(messages(), want) << k.what;
    }
    EXPECT_TRUE(fs::is_directory(path("folder.cid")));
    EXPECT_TRUE(fs::is_empty(path("folder.cid")));

    write_file(path("real.cid"), "old");
    fs::create_symlink("real.cid", path("link.cid"));
    salva_var(path("link.cid"));
    EXPECT_TRUE(fs::is_symlink(path("link.cid")));
    EXPECT_EQ(read_file(path("real.cid")), bytes_cidade(cidade_atual()));
}

// A file the player protected is not saved over, though the directory would let a new file
// take its name; once he allows it again, the same save replaces it.
TEST_F(CityFile, ReadOnlyFileIsNotReplaced) {
    new_small_city();
    write_file(path("locked.cid"), "old");
    ASSERT_EQ(chmod(path("locked.cid").c_str(), 0444), 0);
    auto save = [this] {
        hl_clear_events();
        salva_var(path("locked.cid"));
        std::string said;
        for (const std::string& m : messages()) said += m + "\n";
        return said;
    };
    player_run r = as_player(dir.path(), save);
    if (r.cannot) GTEST_SKIP() << r.why;
    ASSERT_TRUE(r.ran) << r.why;
    EXPECT_EQ(r.answer, "sound ding.wav\n" + message("It was not possible to save your city") + "\n");
    EXPECT_EQ(read_file(path("locked.cid")), "old");
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path()))
        EXPECT_NE(e.path().filename().string().front(), '.') << "left behind: " << e.path();

    ASSERT_EQ(chmod(path("locked.cid").c_str(), 0666), 0);
    r = as_player(dir.path(), save);
    ASSERT_TRUE(r.ran) << r.why;
    EXPECT_EQ(r.answer, "");
    EXPECT_EQ(read_file(path("locked.cid")), bytes_cidade(cidade_atual()));
}

// A load of a file with a value outside its field, whatever the field, is refused with the
// invalid-file message and leaves the city as it was: saved again, the same bytes.
TEST_F(CityFile, OutOfRangeFilesLeaveTheCityByteIdentical) {
    std::string good = slots_of(bytes_cidade(sample(10)));
    struct broken { const char* what; size_t at, n; const char* text; } cases[] = {
        {"a population of 99999", kPopulation, 7, "99999"},
        {"a byte field of 256", kPumps, 4, "256"},
        {"a byte field of -1", kShoppings, 5, "-1"},
        {"a tile code of 141", kHeader + 22 * 57 + kCode, 4, "141"},
        {"a tile code of 99", kHeader + kCode, 4, "99"},
    };
    new_small_city();
    salva_var(path("before.cid"));
    const std::string before = read_file(path("before.cid"));
    for (const broken& k : cases) {
        std::string s = good;
        s.replace(k.at, k.n, slot(k.text, k.n));
        write_file(path("broken.cid"), with_crlf(s));
        hl_clear_events();
        load_var(path("broken.cid"));
        pump();
        std::vector<std::string> want = {"sound ding.wav", message("This is not a valid TerraCidadela city file")};
        EXPECT_EQ(messages(), want) << k.what;
        salva_var(path("after.cid"));
        EXPECT_EQ(read_file(path("after.cid")), before) << k.what;
    }
    // A file with a byte-order mark and without its last line end loads.
    cidade_salva c = sample(10);
    c.pop[9][9] = 255;
    std::string disk = bytes_cidade(c);
    write_file(path("edited.cid"), "\xEF\xBB\xBF" + disk.substr(0, disk.size() - 2));
    hl_clear_events();
    load_var(path("edited.cid"));
    pump();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(gravar, 2);
    EXPECT_EQ(bytes_cidade(cidade_atual()), disk);
}

// A save first removes what a save killed half-way left in that folder (an old temporary
// file of the game's), and nothing else; a save through a link loop is refused with the
// save's message, the links left as they were; a pipe is no city to load.
TEST_F(CityFile, SaveCleansLeftoversAndRefusesALinkLoop) {
    new_small_city();
    std::string leftover = path(".mine.cid.Ab12Cd"), fresh = path(".other.cid.Ab12Cd"), own = path(".mine.cid.notes");
    for (const std::string& f : {leftover, fresh}) write_file(f, bytes_cidade(cidade_atual()).substr(0, 100));
    write_file(own, "the player's notes");
    timespec old_times[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    utimensat(AT_FDCWD, leftover.c_str(), old_times, 0);
    utimensat(AT_FDCWD, own.c_str(), old_times, 0);
    hl_clear_events();
    salva_var(path("mine.cid"));
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(fresh)) << "a temporary file of a minute ago may be a save going on";
    EXPECT_EQ(read_file(own), "the player's notes");
    EXPECT_EQ(read_file(path("mine.cid")), bytes_cidade(cidade_atual()));

    fs::create_symlink("loop-b.cid", path("loop-a.cid"));
    fs::create_symlink("loop-a.cid", path("loop-b.cid"));
    hl_clear_events();
    salva_var(path("loop-a.cid"));
    std::vector<std::string> want = {"sound ding.wav", message("It was not possible to save your city")};
    EXPECT_EQ(messages(), want);
    EXPECT_EQ(fs::read_symlink(path("loop-a.cid")), "loop-b.cid");

    ASSERT_EQ(mkfifo(path("pipe.cid").c_str(), 0600), 0);
    hl_clear_events();
    load_var(path("pipe.cid"));   // must not wait for a writer
    want = {"sound ding.wav", message("There's no city saved with this name")};
    EXPECT_EQ(messages(), want);
}

// A money or tax slot holding no number ("inf", "nan" and their spellings) is not valid, as a
// value no field can hold; a staging copy holding an infinite amount is written as the
// largest amount a file holds, never as "inf".
TEST(CityFileBytes, InfiniteOrNotANumberIsNeverWrittenAndNeverRead) {
    std::string s = slots_of(bytes_cidade(sample(5)));
    for (const char* text : {"inf", "-inf", "+inf", "INF", "Infinity", "nan", "-nan", "NaN", " inf"}) {
        for (size_t at : {kMoney, kCredit, kHeader + kTaxes}) {
            std::string bad = s;
            bad.replace(at, 8, slot(text, 8));
            cidade_salva back;
            EXPECT_EQ(le_cidade_de(bad, true, &back), leitura_cidade::invalida) << text << " at " << at;
        }
    }
    cidade_salva c = sample(5);
    c.dinheiro = -std::numeric_limits<float>::infinity();
    c.credito = std::numeric_limits<float>::quiet_NaN();
    std::string written = slots_of(bytes_cidade(c));
    EXPECT_EQ(written.substr(kMoney, 16), slot("-3.4028235e+38", 16));
    EXPECT_EQ(written.substr(kCredit, 16), slot("0.00", 16));
}
