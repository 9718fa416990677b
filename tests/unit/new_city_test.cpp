// A new city: terrain, sea band, lakes and trees per size, the reset of the city's counters,
// the menu states, the coastal option and the difficulty levels.
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "model/random.h"
#include "persistence/new_city.h"
#include "records/records_file.h"
#include "resources/ids.h"
#include "view/status_line.h"

namespace {

struct NewCity : game_fixture {
    void TearDown() override {
        fixa_semente(false, 0);
        game_fixture::TearDown();
    }
    // A new city from the menu with a fixed seed.
    static void new_city(int size_command, uint32_t seed = 1234) {
        fixa_semente(true, seed);
        command(size_command);
    }
    static int count(int code) {
        int n = 0;
        for (int x = 0; x < TAMX; ++x)
            for (int y = 0; y < TAMX; ++y) n += matriz[x][y] == code;
        return n;
    }
    // The city row by row: '.' clear, 'L' lake, 'T' trees, '~' sea, '?' anything else.
    static std::vector<std::string> map_rows() {
        std::vector<std::string> rows;
        for (int y = 0; y < TAMX; ++y) {
            std::string r;
            for (int x = 0; x < TAMX; ++x) {
                switch (matriz[x][y]) {
                case 100: r += '.'; break;
                case 126: r += 'L'; break;
                case 135: r += 'T'; break;
                case 138: r += '~'; break;
                default: r += '?';
                }
            }
            rows.push_back(r);
        }
        return rows;
    }
};

struct size_case {
    int command, n, lakes, trees, first_sea_row;
};
const size_case sizes[] = {
    {CMD_CITY_5, 5, 1, 3, 4},       {CMD_CITY_10, 10, 3, 12, 9},   {CMD_CITY_16, 16, 7, 32, 14},
    {CMD_CITY_20, 20, 10, 50, 18},  {CMD_CITY_40, 40, 40, 200, 37},
};

}  // namespace

// Every size, with and without the coast: exactly the tabled lakes and trees, the sea on
// exactly the southern rows, nothing of them on the sea, every block's pop and taxes at 0.
TEST_F(NewCity, TerrainOfEverySizeHasTheTabledLakesTreesAndSea) {
    for (int coast = 0; coast <= 1; ++coast) {
        for (const size_case& c : sizes) {
            SCOPED_TRACE("size " + std::to_string(c.n) + (coast ? " coastal" : " inland"));
            mar = uint8_t(coast);
            for (int x = 0; x < GRADE; ++x)
                for (int y = 0; y < GRADE; ++y) {
                    pop[x][y] = 9;
                    taxas[x][y] = 1.5f;
                }
            new_city(c.command, 1234u + unsigned(c.n));
            ASSERT_EQ(int(TAMX), c.n);
            int sea_blocks = coast ? (c.n - c.first_sea_row) * c.n : 0;
            EXPECT_EQ(count(126), c.lakes);
            EXPECT_EQ(count(135), c.trees);
            EXPECT_EQ(count(138), sea_blocks);
            EXPECT_EQ(count(100), c.n * c.n - c.lakes - c.trees - sea_blocks);
            EXPECT_EQ(int(tem_mar), coast);
            for (int x = 0; x < c.n; ++x)
                for (int y = 0; y < c.n; ++y) {
                    bool sea_row = coast && y >= c.first_sea_row;
                    if (sea_row) EXPECT_EQ(matriz[x][y], 138) << "block " << x << "," << y;
                    else EXPECT_NE(matriz[x][y], 138) << "block " << x << "," << y;
                    EXPECT_EQ(pop[x][y], 0) << "block " << x << "," << y;
                    EXPECT_EQ(taxas[x][y], 0.0f) << "block " << x << "," << y;
                }
        }
    }
}

// The generator and the order of the draws (x then y, lakes before trees, a draw on water
// repeated) fix the city: the same seed gives these very maps on every machine.
TEST_F(NewCity, AFixedSeedGivesTheSameCityEverywhere) {
    mar = 1;
    new_city(CMD_CITY_10, 7);
    std::vector<std::string> coastal10 = {
        "T.........",
        "........TL",
        ".....L....",
        "..T.T.....",
        ".....T..T.",
        "T........T",
        "...L......",
        "...TT...TT",
        "..........",
        "~~~~~~~~~~",
    };
    EXPECT_EQ(map_rows(), coastal10);
    mar = 0;
    new_city(CMD_CITY_5, 7);
    std::vector<std::string> inland5 = {
        "....T",
        "..L..",
        ".....",
        ".T...",
        "....T",
    };
    EXPECT_EQ(map_rows(), inland5);
    // A second city from the same seed is the same city.
    std::vector<std::string> first = map_rows();
    new_city(CMD_CITY_5, 7);
    EXPECT_EQ(map_rows(), first);
}

// A 5x5 city after a 40x40 one writes only its own corner: the old cells stay as they were.
TEST_F(NewCity, ASmallCityLeavesTheCellsOutsideItAlone) {
    new_city(CMD_CITY_40);
    uint8_t before[GRADE][GRADE];
    std::memcpy(before, matriz, sizeof before);
    new_city(CMD_CITY_5);
    for (int x = 0; x < GRADE; ++x)
        for (int y = 0; y < GRADE; ++y)
            if (x >= 5 || y >= 5) {
                ASSERT_EQ(matriz[x][y], before[x][y]) << "block " << x << "," << y;
            }
}

// Money, population, years, the lack flags, every building and commerce counter, the
// entrance, the red mark and the walk list start again from nothing.
TEST_F(NewCity, EveryCounterAndFlagStartsAgain) {
    dinheiro = 5000.0f; credito = 12.0f; popularidade = 55.5f; dinheiro_ant = 3.0f;
    populacao = 300; pop_ant = 200; ano = 9; ano_mandato = 2; marcax = 4; marcay = 4;
    falta_policia = falta_escola = falta_hospital = falta_praca = falta_creche = falta_bus = 1;
    desmat = 7; bomba_nova = 1; estx = 0; esty = 3; ult_ordem = 12;
    bombas = escolas = pracas = creches = prefeitura = buses = portos = policias = hospitais = 3;
    bancos = shoppings = supers = lojas = postos = restaurantes = hoteis = armazens = salas = 4;
    new_city(CMD_CITY_16);
    EXPECT_EQ(dinheiro, 0.0f);
    EXPECT_EQ(credito, 0.0f);
    EXPECT_EQ(popularidade, 0.0f);
    EXPECT_EQ(dinheiro_ant, -1000.0f);
    EXPECT_EQ(populacao, 0);
    EXPECT_EQ(pop_ant, 0);
    EXPECT_EQ(ano, 0);
    EXPECT_EQ(ano_mandato, 0);
    EXPECT_EQ(marcax, -1);
    EXPECT_EQ(estx, -1);
    EXPECT_EQ(esty, -1);
    EXPECT_EQ(ult_ordem, 0);
    EXPECT_EQ(desmat, 0);
    EXPECT_EQ(bomba_nova, 0);
    EXPECT_EQ(blocox, -1);
    for (uint8_t f : {falta_policia, falta_escola, falta_hospital, falta_praca, falta_creche, falta_bus})
        EXPECT_EQ(f, 0);
    for (uint8_t k : {bombas, escolas, pracas, creches, prefeitura, buses, portos, policias, hospitais, bancos,
                      shoppings, supers, lojas, postos, restaurantes, hoteis, armazens, salas})
        EXPECT_EQ(k, 0);
}

// The construction items, "Save city", "Objectives" and "Pass an year" become available;
// "Scroll Bar" is grayed and the status line shows the zero text.
TEST_F(NewCity, MenusAndStatusLineOfACityInPlay) {
    const int items[] = {401, 427, 423, 402, 405, 403, 406, 421, 407, 422, 424,
                         432, 431, 434, 435, 425, 426, 408, 409, 410, 411};
    for (int id : items) ASSERT_TRUE(grayed(id)) << "item " << id << " before any city";
    ano = 12;
    dinheiro = 99.0f;
    atualiza_status();
    pf_enable_menu_item(menu(), CMD_SCROLL_BAR, PF_ITEM_ENABLED);
    new_city(CMD_CITY_20);
    for (int id : items) EXPECT_FALSE(grayed(id)) << "item " << id;
    EXPECT_TRUE(grayed(CMD_SCROLL_BAR));
    EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS),
              "Year 0 - Popularity 0.0% - D$ 0.00 - Pop.0 - Paving Stones Credit D$ 0.00");
}

// The block size comes from the client area (1000 x 700): divided by the size, or by 20 at
// 40 by 40, where a quarter is shown; every other size shows the whole grid.
TEST_F(NewCity, BlockSizeAndViewFollowTheSize) {
    struct { int command, cx, cy, view, ship_row; } cases[] = {
        {CMD_CITY_5, 200, 140, -1, 4}, {CMD_CITY_10, 100, 70, -1, 9}, {CMD_CITY_16, 62, 43, -1, 15},
        {CMD_CITY_20, 50, 35, -1, 19},  {CMD_CITY_40, 50, 35, 1, 38},
    };
    for (auto& c : cases) {
        navio_posx = navio_antx = 3;
        new_city(c.command);
        EXPECT_EQ(cxBloco, c.cx) << "command " << c.command;
        EXPECT_EQ(cyBloco, c.cy) << "command " << c.command;
        EXPECT_EQ(pos_scroll, c.view) << "command " << c.command;
        // The ship starts at the east end of a sea row.
        EXPECT_EQ(navio_posx, TAMX - 1) << "command " << c.command;
        EXPECT_EQ(navio_posy, c.ship_row) << "command " << c.command;
        EXPECT_EQ(navio_antx, -1) << "command " << c.command;
    }
    // Back from 40 by 40 to a smaller city: the whole grid again, no scroll window.
    new_city(CMD_CITY_40);
    new_city(CMD_CITY_10);
    EXPECT_EQ(pos_scroll, -1);
    EXPECT_EQ(hScroll, 0u);
}

// "Coastal City" toggles its check mark and the next city only; the city in play, its map
// and the status line stay as they are.
TEST_F(NewCity, CoastalOptionChangesOnlyTheNextCity) {
    ASSERT_FALSE(checked(CMD_COASTAL));
    new_city(CMD_CITY_10);
    std::vector<std::string> before = map_rows();
    std::string status = pf_menu_item_text(menu(), CMD_STATUS);
    command(CMD_COASTAL);
    EXPECT_TRUE(checked(CMD_COASTAL));
    EXPECT_EQ(mar, 1);
    EXPECT_EQ(tem_mar, 0);
    EXPECT_EQ(map_rows(), before);
    EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS), status);
    new_city(CMD_CITY_10);
    EXPECT_EQ(tem_mar, 1);
    EXPECT_EQ(count(138), 10);
    command(CMD_COASTAL);
    EXPECT_FALSE(checked(CMD_COASTAL));
    EXPECT_EQ(mar, 0);
    EXPECT_EQ(tem_mar, 1);
}

// Each level checks its own item only and leaves the map and the status line alone.
TEST_F(NewCity, LevelsMoveTheCheckMark) {
    new_city(CMD_CITY_5);
    std::vector<std::string> before = map_rows();
    std::string status = pf_menu_item_text(menu(), CMD_STATUS);
    struct { int command, level; } cases[] = {
        {CMD_ADVANCED, 2}, {CMD_BEGINNER, 0}, {CMD_STANDARD, 1}, {CMD_BEGINNER, 0}, {CMD_BEGINNER, 0},
    };
    for (auto& c : cases) {
        command(c.command);
        EXPECT_EQ(nivel, c.level) << "command " << c.command;
        EXPECT_EQ(checked(CMD_BEGINNER), c.level == 0) << "command " << c.command;
        EXPECT_EQ(checked(CMD_STANDARD), c.level == 1) << "command " << c.command;
        EXPECT_EQ(checked(CMD_ADVANCED), c.level == 2) << "command " << c.command;
    }
    EXPECT_EQ(map_rows(), before);
    EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS), status);
}

namespace {

// Records files of three sizes whose tenth entries differ; the 5x5 one is missing.
struct NewCityRecords : NewCity {
    static void write_list(int size, int tenth) {
        lista_recordes l = lista_limpa();
        for (int i = 0; i < 10; ++i) l.e[i].anos = std::to_string(tenth + 9 - i);
        std::ofstream(arquivo_recordes(size), std::ios::binary) << bytes_recordes(l);
    }
    void before_start() override {
        write_list(40, 9);
        write_list(10, 3);
        write_list(20, 300);   // more than a byte holds
        std::ofstream("terrav16.rec", std::ios::binary) << "short";
    }
};

}  // namespace

// The bar of a finished game is the tenth entry of the list of the city's own size; a list
// that cannot be read gives a bar of 0.
TEST_F(NewCityRecords, TheBarFollowsTheListOfTheNewSize) {
    ASSERT_EQ(ultimo, 9);
    struct { int command, bar; } cases[] = {
        {CMD_CITY_10, 3}, {CMD_CITY_40, 9}, {CMD_CITY_20, 300}, {CMD_CITY_16, 0}, {CMD_CITY_10, 3}, {CMD_CITY_5, 0},
    };
    for (auto& c : cases) {
        new_city(c.command);
        EXPECT_EQ(ultimo, c.bar) << "command " << c.command;
    }
}

// The windows around the map: one tool bar whatever the number of new cities; the scroll
// window only at 40 by 40, where a second city keeps its quarter; the traffic stopped.
TEST_F(NewCity, ToolBarScrollWindowAndTrafficOfANewCity) {
    pf_set_timer(hmae, 1, 750);
    new_city(CMD_CITY_40);
    EXPECT_FALSE(pf_timer_running(hmae, 1));
    pf_window bar = hDlgBarra;
    ASSERT_NE(bar, 0u);
    EXPECT_TRUE(grayed(CMD_TOOLS_BAR));
    pf_window scroll = hScroll;
    ASSERT_NE(scroll, 0u);
    EXPECT_EQ(pos_scroll, 1);
    EXPECT_TRUE(grayed(CMD_SCROLL_BAR));
    pos_scroll = 4;
    new_city(CMD_CITY_40);
    EXPECT_EQ(hDlgBarra, bar);
    EXPECT_EQ(hScroll, scroll);
    EXPECT_EQ(pos_scroll, 4);
    new_city(CMD_CITY_20);
    EXPECT_EQ(hDlgBarra, bar);
    EXPECT_TRUE(grayed(CMD_TOOLS_BAR));
    EXPECT_EQ(hScroll, 0u);
    EXPECT_FALSE(pf_is_window(scroll));
    EXPECT_EQ(pos_scroll, -1);
    EXPECT_TRUE(grayed(CMD_SCROLL_BAR));
}
