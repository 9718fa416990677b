// The sample city at start-up: shown whole behind the menus with its traffic, renamed
// "sample.cid" afterwards (never over an existing one), silent when missing, reported when
// it is not a city of the current layout; and the installed sample itself.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "persistence/city_file.h"
#include "resources/ids.h"
#include "view/status_line.h"

namespace fs = std::filesystem;

namespace {

std::string installed_sample() {
    std::ifstream in(std::string(TC_DATA_DIR) + "/game/abert.cid", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A start-up with these files in the directory (name, bytes).
struct SampleCity : game_fixture {
    std::vector<std::pair<std::string, std::string>> files;
    bool clean = true;   // each start in an emptied directory, unless told to keep it
    void before_start() override {
        if (clean)
            for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        dir.add_game_file("terrav40.rec");
        for (const auto& f : files) write_file(dir.path() + "/" + f.first, f.second);
        hl_clear_events();
    }
    void start_with(std::vector<std::pair<std::string, std::string>> f) {
        TearDown();
        files = std::move(f);
        SetUp();
    }
    bool exists(const char* name) const { return fs::exists(dir.path() + "/" + name); }
    static std::vector<std::string> messages() {
        std::vector<std::string> m;
        for (const std::string& e : hl_events())
            if (e.rfind("sound ding", 0) == 0 || e.rfind("message ", 0) == 0) m.push_back(e);
        return m;
    }
};

const int tool_and_game_items[] = {401, 402, 403, 405, 406, 407, 408, 409, 410, 411, 421, 422,
                                   423, 424, 425, 426, 427, 429, 431, 432, 434, 435, 437};

}  // namespace

// The first start shows the installed sample whole (40 blocks across, no scroll window),
// with traffic; the menus stay grayed, no tool bar opens, and the file is then "sample.cid".
// The next start finds no "abert.cid" and shows nothing.
TEST_F(SampleCity, FirstStartShowsItAndRenamesIt) {
    std::string sample = installed_sample();
    ASSERT_FALSE(sample.empty());
    start_with({{"abert.cid", sample}});
    EXPECT_TRUE(messages().empty());
    cidade_salva c;
    ASSERT_EQ(le_cidade_de(sample, false, &c), leitura_cidade::ok);
    EXPECT_EQ(bytes_cidade(cidade_atual()), sample);
    EXPECT_EQ(TAMX, 40);
    EXPECT_EQ(pos_scroll, -1);
    EXPECT_EQ(hScroll, 0u);
    EXPECT_EQ(cxBloco, 1000 / 40);
    EXPECT_EQ(cyBloco, 700 / 40);
    EXPECT_EQ(blocox, -1);
    EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS), texto_status());
    EXPECT_NE(texto_status(), kStatusZero);
    for (int id : tool_and_game_items) EXPECT_TRUE(grayed(id)) << id;
    EXPECT_EQ(hDlgBarra, 0u);
    EXPECT_EQ(gravar, 0);
    EXPECT_GT(ult_ordem, 0);
    EXPECT_EQ(ordem[0].x, estx);
    EXPECT_EQ(ordem[0].y, esty);
    EXPECT_TRUE(pf_timer_running(hmae, 1));
    EXPECT_EQ(perc_ant, -1);
    EXPECT_EQ(navio_posx, 39);
    EXPECT_EQ(navio_posy, 38);
    EXPECT_FALSE(exists("abert.cid"));
    EXPECT_EQ(read_file(dir.path() + "/sample.cid"), sample);

    // The second start in the same directory.
    clean = false;
    start_with({});
    EXPECT_EQ(blocox, -2);
    EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS), kStatusZero);
    EXPECT_FALSE(pf_timer_running(hmae, 1));
    EXPECT_TRUE(exists("sample.cid"));
}

// With "sample.cid" already there the rename fails: both files stay as they were, and the
// sample is shown again at the next start.
TEST_F(SampleCity, AnExistingSampleIsNeverReplaced) {
    std::string sample = installed_sample();
    start_with({{"abert.cid", sample}, {"sample.cid", "the player's own"}});
    EXPECT_EQ(TAMX, 40);
    EXPECT_EQ(blocox, -1);
    EXPECT_EQ(read_file(dir.path() + "/abert.cid"), sample);
    EXPECT_EQ(read_file(dir.path() + "/sample.cid"), "the player's own");
}

// A missing sample is silent; one that is not a whole city of the current layout (the older
// magic included) is reported with "ding.wav", leaves the start-up state, and is renamed all
// the same.
TEST_F(SampleCity, MissingOrCorrupted) {
    std::string sample = installed_sample();
    cidade_salva c;
    ASSERT_EQ(le_cidade_de(sample, false, &c), leitura_cidade::ok);
    struct corrupt_case { const char* what; std::string bytes; bool reported; } cases[] = {
        {"missing", "", false},
        {"older magic", "*TerraVilarejo*\r\n" + sample.substr(17), true},
        {"not a city file", "hello\r\n", true},
        {"cut short", sample.substr(0, sample.size() / 2), true},
    };
    for (const corrupt_case& k : cases) {
        if (k.bytes.empty()) start_with({});
        else start_with({{"abert.cid", k.bytes}});
        std::vector<std::string> want;
        if (k.reported) {
            want = {"sound ding.wav",
                    "message \"TerraCidadela\" \"The sample city (abert.cid) is corrupted\" ok"};
        }
        EXPECT_EQ(messages(), want) << k.what;
        EXPECT_EQ(blocox, -2) << k.what;
        EXPECT_EQ(TAMX, 40) << k.what;
        EXPECT_EQ(matriz[0][3], 100) << k.what;
        EXPECT_EQ(ult_ordem, 0) << k.what;
        EXPECT_FALSE(pf_timer_running(hmae, 1)) << k.what;
        EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS), kStatusZero) << k.what;
        EXPECT_FALSE(exists("abert.cid")) << k.what;
        EXPECT_EQ(exists("sample.cid"), !k.bytes.empty()) << k.what;
    }
}

// The installed sample is a lively, consistent city: its counters match its blocks, its
// population is the sum of its inhabitants, every building and lot touches a road linked
// with the entrance, and cars run in the quarter that a whole 40x40 view animates.
TEST_F(SampleCity, InstalledSampleIsAConsistentLivelyCity) {
    start_with({{"abert.cid", installed_sample()}});
    ASSERT_EQ(TAMX, 40);
    EXPECT_EQ(tem_mar, 1);
    EXPECT_TRUE(estx == 0 || esty == 0);
    EXPECT_GE(matriz[estx][esty], 101);
    EXPECT_LE(matriz[estx][esty], 110);
    int count[256] = {};
    int inhabitants = 0;
    for (int x = 0; x < TAMX; ++x)
        for (int y = 0; y < TAMX; ++y) {
            int c = matriz[x][y];
            ++count[c];
            if (c == 112 || c == 113) inhabitants += pop[x][y];
            bool natural = c == 100 || c == 126 || c == 135 || c == 138;
            bool road = c >= 101 && c <= 110;
            EXPECT_TRUE(c >= 100 && c <= 140 && (c < 132 || c > 134)) << x << "," << y;
            if (!natural && !road) {
                EXPECT_EQ(estrada[x][y], 1) << "unlinked block " << x << "," << y;
            }
            if (road) {
                EXPECT_EQ(perc[x][y], 1) << "road not walked " << x << "," << y;
            }
            if (c == 129) {
                EXPECT_EQ(matriz[x + 1][y], 130);
                EXPECT_EQ(matriz[x + 2][y], 131);
            }
            if (c == 113) {
                EXPECT_GE(andares[x][y], 2);
            }
        }
    EXPECT_EQ(populacao, inhabitants);
    EXPECT_GT(populacao, 500);
    struct { uint8_t counter; int code; } counters[] = {
        {bombas, 114}, {bancos, 115}, {escolas, 116}, {supers, 117}, {lojas, 119}, {salas, 120},
        {postos, 121}, {armazens, 122}, {pracas, 123}, {policias, 124}, {hospitais, 125}, {hoteis, 127},
        {restaurantes, 128}, {shoppings, 129}, {creches, 136}, {prefeitura, 137}, {portos, 139}, {buses, 140}};
    for (const auto& k : counters) {
        EXPECT_EQ(k.counter, count[k.code]) << k.code;
        EXPECT_GT(k.counter, 0) << k.code;
    }
    EXPECT_GT(count[111] + count[118], 0) << "lots where the city can grow";
    EXPECT_GT(ano, 0);
    EXPECT_GT(dinheiro, 0.0f);
    int in_quarter = 0;
    for (int i = 0; i < ult_ordem; ++i) in_quarter += ordem[i].x < 20 && ordem[i].y < 20;
    EXPECT_GT(in_quarter, 30);
}
