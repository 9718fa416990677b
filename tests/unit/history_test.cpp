// The city's history: a row a year with the figures the budget dialog showed, kept beside the
// city file and the autosave, read back at a load; a missing or damaged companion only starts
// the history at the city's year.
#include <gtest/gtest.h>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>
#include "dialogs/city_report.h"
#include "dialogs/graphs_window.h"
#include "game_fixture.h"
#include "model/city_history.h"
#include "model/road_walk.h"
#include "model/tile_catalogue.h"
#include "persistence/autosave.h"
#include "persistence/city_file.h"
#include "persistence/history_file.h"
#include "resources/ids.h"

namespace {

const char kHeader[] =
    "year,population,cash,popularity,paving_credit,taxes,interest,payroll,pump_maintenance,power_bill,expenses";

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

// A 10x10 Beginner city that pays taxes and pays for its roads, pumps and services: a powered
// asphalt road from the entrance with houses along it, their commerce, three pumps counted.
struct History : game_fixture {
    std::vector<std::string> budgets;   // each year: the dialog's lines, as the CSV orders them

    void SetUp() override {
        game_fixture::SetUp();
        command(CMD_BEGINNER);
        command(CMD_CITY_10);
        for (int x = 0; x < 10; ++x) matriz[x][2] = TILE_POWERED_ASPHALT_WE;
        estx = 0;
        esty = 2;
        for (int x = 0; x < 6; ++x) {
            matriz[x][1] = TILE_HOUSE;
            pop[x][1] = uint8_t(5 + x);
            taxas[x][1] = 0.5f;
            vida_util[x][1] = 30;
            populacao = int16_t(populacao + pop[x][1]);
            vida_util[x][2] = 25;
        }
        for (int x = 0; x < 2; ++x) matriz[x][3] = TILE_COMMERCIAL_LOT;
        bombas = 3;
        dinheiro = 500.0f;
        credito = 12.5f;
        refaz_percurso();
        // Every budget is read as it opens and closed with OK; boxes take OK, questions Yes.
        hl_set_idle_hook([this] {
            hl_box b;
            if (hl_box_pending(&b)) {
                hl_answer((b.flags & PF_MB_YESNO) ? PF_ID_YES : PF_ID_OK);
                return true;
            }
            pf_window d = pf_modal_window();
            if (!d) return false;
            dialog_shown s = read_dialog(d);
            if (s.resource == DLG_BUDGET)
                budgets.push_back(s.texts[ID_BUDGET_CASH_NOW] + "|" + s.texts[ID_BUDGET_TAXES] + "|" +
                                  s.texts[ID_BUDGET_INTEREST] + "|" + s.texts[ID_BUDGET_PAY_ROLL] + "|" +
                                  s.texts[ID_BUDGET_PUMPS] + "|" + s.texts[ID_BUDGET_POWER] + "|" +
                                  s.texts[ID_BUDGET_EXPENSES]);
            pf_post_message(d, PF_COMMAND, ID_OK, 0);
            return true;
        });
    }
    void play_years(int n) {
        for (int i = 0; i < n; ++i) command(CMD_PASS_YEAR);
    }
};

}  // namespace

// Twelve years, three elections: each row of the saved history is the year's budget as the
// dialog showed it, with the year, the population and the popularity the status line showed.
TEST_F(History, TwelveYearsAreTheFiguresTheBudgetShowed) {
    std::vector<std::string> status;
    for (int i = 0; i < 12; ++i) {
        command(CMD_PASS_YEAR);
        status.push_back(pf_menu_item_text(menu(), CMD_STATUS));
    }
    ASSERT_EQ(ano, 12);
    ASSERT_EQ(budgets.size(), 12u);
    salva_var(dir.path() + "/town.cid");
    std::vector<std::string> rows = split(read_file(dir.path() + "/town.history.csv"), '\n');
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], kHeader);
    for (int y = 1; y <= 12; ++y) {
        SCOPED_TRACE(y);
        std::vector<std::string> f = split(rows[size_t(y)], ',');
        ASSERT_EQ(f.size(), 11u);
        EXPECT_EQ(f[0], std::to_string(y));
        std::vector<std::string> b = split(budgets[size_t(y - 1)], '|');
        // cash, taxes, interest, payroll, pumps, power, expenses
        EXPECT_EQ(f[2], b[0]);
        EXPECT_EQ(f[5], b[1]);
        EXPECT_EQ(f[6], b[2]);
        EXPECT_EQ(f[7], b[3]);
        EXPECT_EQ(f[8], b[4]);
        EXPECT_EQ(f[9], b[5]);
        EXPECT_EQ(f[10], b[6]);
        // "Year N - Popularity P% - D$ C - Pop.N - Paving Stones Credit D$ K"
        const std::string& s = status[size_t(y - 1)];
        EXPECT_NE(s.find("Popularity " + f[3] + "%"), std::string::npos) << s;
        EXPECT_NE(s.find("Pop." + f[1] + " "), std::string::npos) << s;
        EXPECT_NE(s.find("Credit D$ " + f[4]), std::string::npos) << s;
    }
    EXPECT_EQ(rows[4].substr(0, 2), "4,");
    EXPECT_NE(budgets[0].find("-15.00"), std::string::npos);   // three pumps paid
    // The graphs read the same years.
    std::vector<ponto_grafico> p = pontos_do_grafico(GRAFICO_POPULACAO);
    ASSERT_EQ(p.size(), 12u);
    EXPECT_EQ(p.front().ano, 1);
    EXPECT_EQ(p.back().ano, 12);
    EXPECT_EQ(status_dos_graficos(), "Years 1 to 12");
}

// A save and a load keep the history; without a companion, or with one that cannot be read or
// that speaks of years past the city's, the city still loads and its history starts at its year.
TEST_F(History, LoadReadsTheCompanionOrStartsAtTheCitysYear) {
    play_years(3);
    const std::string file = dir.path() + "/town.cid", companion = dir.path() + "/town.history.csv";
    salva_var(file);
    const std::string kept = read_file(companion);
    struct load_case {
        const char* name;
        const char* companion;   // nullptr: none at all; "": as it was saved
        size_t rows;
        const char* note;
    };
    const load_case cases[] = {
        {"as saved", "", 3, ""},
        {"none", nullptr, 0, "No history was kept with this city: it starts at year 3."},
        {"damaged", "year,population\n1,2,3\n", 0,
         "The history kept with this city could not be read: it starts again at year 3."},
        {"another city's years",
         "year,population,cash,popularity,paving_credit,taxes,interest,payroll,pump_maintenance,power_bill,expenses\n"
         "1,1,1.00,1.0,0.00,0.00,0.00,0.00,0.00,0.00,0.00\n"
         "9,1,1.00,1.0,0.00,0.00,0.00,0.00,0.00,0.00,0.00\n",
         0, "The history kept with this city could not be read: it starts again at year 3."},
    };
    for (const load_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(companion.c_str());
        if (c.companion) write_file(companion, *c.companion ? c.companion : kept);
        command(CMD_CITY_5);
        EXPECT_TRUE(historia().empty());
        hl_clear_events();
        load_var(file);
        EXPECT_EQ(gravar, 2);
        EXPECT_EQ(ano, 3);
        for (const std::string& e : hl_events()) EXPECT_NE(e.rfind("message", 0), 0u) << e;
        EXPECT_EQ(historia().size(), c.rows);
        EXPECT_EQ(historia_nota(), c.note);
        if (*c.note) {
            EXPECT_EQ(status_dos_graficos(), c.note);
        }
    }
    // The companion read back is written again as it was.
    write_file(companion, kept);
    load_var(file);
    salva_var(file);
    EXPECT_EQ(read_file(companion), kept);
    // The next year goes on from the history read.
    command(CMD_PASS_YEAR);
    ASSERT_EQ(historia().size(), 4u);
    EXPECT_EQ(historia().back().ano, 4);
}

// A file that stands where the history would go but is none (a city saved under that name)
// is never written over; the city itself is saved.
TEST_F(History, SaveNeverWritesOverAFileThatIsNoHistory) {
    play_years(1);
    const std::string other = dir.path() + "/town.history.csv";
    salva_var(other);   // a city under the companion's name
    const std::string kept = read_file(other);
    ASSERT_EQ(kept.substr(0, 15), "*TerraCidadela*");
    hl_clear_events();
    salva_var(dir.path() + "/town.cid");
    EXPECT_EQ(read_file(other), kept);
    EXPECT_FALSE(read_file(dir.path() + "/town.cid").empty());
    for (const std::string& e : hl_events()) EXPECT_NE(e.rfind("message", 0), 0u) << e;
}

// Each autosave generation keeps the history of its own city, and --continue reads it back.
TEST_F(History, EachAutosaveGenerationKeepsItsOwnHistory) {
    const std::string state = dir.path() + "/state";
    const char* old = std::getenv("XDG_STATE_HOME");
    const std::string kept_env = old ? old : "";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    autosave_liga(true);
    play_years(1);
    ASSERT_TRUE(grava_autosave());
    play_years(1);
    ASSERT_TRUE(grava_autosave());
    auto rows = [](const std::string& city) { return split(read_file(arquivo_historia(city)), '\n').size() - 1; };
    EXPECT_EQ(rows(arquivo_autosave(0)), 2u);
    EXPECT_EQ(rows(arquivo_autosave(1)), 1u);
    command(CMD_CITY_5);
    ASSERT_TRUE(continua_partida());
    EXPECT_EQ(ano, 2);
    EXPECT_EQ(historia().size(), 2u);
    autosave_liga(false);
    if (old) ::setenv("XDG_STATE_HOME", kept_env.c_str(), 1);
    else ::unsetenv("XDG_STATE_HOME");
}

TEST_F(History, CompanionNameAndDotDecimals) {
    EXPECT_EQ(arquivo_historia("/a/b/Town.CID"), "/a/b/Town.history.csv");
    EXPECT_EQ(arquivo_historia("city"), "city.history.csv");
    ano_historia a;
    a.ano = 2;
    a.populacao = 40;
    a.dinheiro = -1234.5;
    a.popularidade = 55.25;
    a.juros = -0.0;
    a.folha = -7.125;
    EXPECT_EQ(bytes_historia({a}), std::string(kHeader) + "\n2,40,-1234.50,55.2,0.00,0.00,0.00,-7.12,0.00,0.00,0.00\n");
}

// The report shows the last budget and what the next year's end would ask for, and asking
// changes nothing: no box, no sound, no mark, no tool.
TEST_F(History, ReportPreviewsTheYearsEndWithoutActing) {
    play_years(1);
    bombas = 0;    // the pumps are gone: the next year's end would ask for one
    escolas = 0;
    populacao = 300;   // and for a school, which it would ask about
    const int16_t tool = construtor;
    hl_clear_events();
    std::vector<std::string> l = linhas_do_relatorio();
    EXPECT_TRUE(hl_events().empty());
    EXPECT_EQ(construtor, tool);
    EXPECT_EQ(marcax, -1);
    EXPECT_EQ(bomba_nova, 0);
    EXPECT_EQ(falta_escola, 0);
    auto has = [&](const std::string& t) {
        for (const std::string& s : l)
            if (s == t) return true;
        return false;
    };
    EXPECT_TRUE(has("Budget of year 1:"));
    EXPECT_TRUE(has("  Water pump maintenance: -15.00"));
    EXPECT_TRUE(has("Years to the next election: 3"));
    EXPECT_TRUE(has("Before the next year:"));
    EXPECT_TRUE(has("  a water pump"));
    EXPECT_TRUE(has("  a school (it would ask)"));
    // The year's end itself asks for the pump first, as the preview said.
    command(CMD_PASS_YEAR);
    EXPECT_EQ(ano, 1);
    EXPECT_EQ(bomba_nova, 1);
}
