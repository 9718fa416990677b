// The election at the end of a mandate: its result dialog, the objectives that move with a
// re-election, the end of a game after a defeat; and the objectives dialog.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "construction/tools.h"
#include "game_fixture.h"
#include "lost_election_city.h"
#include "records/records_file.h"
#include "resources/ids.h"
#include "year/budget.h"
#include "year/elections.h"

namespace {

using seen_dialog = dialog_shown;

// The commands a lost game grays.
const int kGameCommands[] = {401, 429, 427, 423, 402, 405, 403, 406, 421, 407, 422,
                             424, 425, 431, 434, 435, 432, 426, 408, 409, 410, 411};

struct Elections : game_fixture {
    std::vector<seen_dialog> seen;
    std::string name = "Ana";

    void before_start() override { dir.add_game_file("terrav10.rec"); }

    void SetUp() override {
        game_fixture::SetUp();
        // Every modal dialog is read, the name entry gets a name, and each is closed with OK.
        hl_set_idle_hook([this] {
            hl_box b;
            if (hl_box_pending(&b)) {
                if (b.flags & PF_MB_YESNO) return false;
                hl_answer(PF_ID_OK);
                return true;
            }
            pf_window d = pf_modal_window();
            if (!d) return false;
            seen_dialog s = read_dialog(d);
            seen.push_back(s);
            if (s.resource == DLG_NAME) pf_set_item_text(d, 500, name);
            pf_post_message(d, PF_COMMAND, ID_OK, 0);
            return true;
        });
        command(CMD_CITY_10);   // a game in play: tools enabled, the tool bar open
        ASSERT_NE(hDlgBarra, 0u);
        escolhe_ferramenta(CMD_SCHOOL);
        ano = 4;
        ano_mandato = 4;
        pop_ant = 120;
        populacao = 340;
        dinheiro_ant = 150.0f;
        dinheiro = 812.5f;
        seen.clear();
        hl_clear_events();
    }
    // The election as the budget holds it; the result dialog's texts are in seen[0].
    void election(float popularity) {
        popularidade = popularity;
        seen.clear();
        hl_clear_events();
        ASSERT_TRUE(eleicao(hmae));
        ASSERT_FALSE(seen.empty());
        ASSERT_EQ(seen[0].resource, DLG_RESULT);
    }
    static bool game_over_menus() {
        for (int id : kGameCommands)
            if (!grayed(id)) return false;
        return true;
    }
};

}  // namespace

// 50% or more re-elects; the electors' line by the popularity.
TEST_F(Elections, ResultByThePopularity) {
    struct result_case {
        float popularity;
        bool won;
        const char* electors;
    };
    const result_case cases[] = {
        {100.0f, true, "Everybody wants you for being the mayor again!"},
        {99.96f, true, "100.0% of the electors wants you for being the mayor again"},
        {62.5f, true, "62.5% of the electors wants you for being the mayor again"},
        {50.0f, true, "50.0% of the electors wants you for being the mayor again"},
        {49.9f, false, "Only 49.9% of the electors wants you for being the mayor again"},
        {37.3f, false, "Only 37.3% of the electors wants you for being the mayor again"},
        {0.01f, false, "Only 0.0% of the electors wants you for being the mayor again"},
        {0.0f, false, "No one wants you for being the mayor again"},
    };
    for (const result_case& c : cases) {
        SCOPED_TRACE(c.popularity);
        ano_mandato = 4;
        pop_ant = 120;
        dinheiro_ant = 150.0f;
        ano = 8;
        fim = 0;
        ultimo = 99;   // no record: the list is not shown
        election(c.popularity);
        const seen_dialog& r = seen[0];
        EXPECT_EQ(r.caption, c.won ? "Congratulations, you were re-elected!" : "You were not re-elected");
        EXPECT_EQ(r.texts.at(500), c.electors);
        EXPECT_EQ(r.texts.at(501), "Population: 120 -> 340");
        EXPECT_EQ(r.texts.at(502), "Cash: 150.00 -> 812.50");
        EXPECT_EQ(ano_mandato, 0);
        EXPECT_EQ(fim, c.won ? 0 : 1);
        // A re-election makes the population and cash of today the next objectives.
        EXPECT_EQ(pop_ant, c.won ? 340 : 120);
        EXPECT_FLOAT_EQ(dinheiro_ant, c.won ? 812.5f : 150.0f);
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(hl_events().back(), "closed 602");
    }
}

TEST_F(Elections, TheFirstElectionShowsTheStartingCashAsZero) {
    ano = 4;
    dinheiro_ant = -1000.0f;
    election(75.0f);
    EXPECT_EQ(seen[0].texts.at(502), "Cash: 0.00 -> 812.50");
    ano = 8;
    ano_mandato = 4;
    dinheiro = -40.25f;
    election(75.0f);
    EXPECT_EQ(seen[0].texts.at(502), "Cash: 812.50 -> -40.25");
}

TEST_F(Elections, ResultDialogIsCentredForItsSize) {
    election(75.0f);
    EXPECT_EQ(seen[0].rect.left, (1024 - 560) / 2);
    EXPECT_EQ(seen[0].rect.top, (768 - 448) / 2);
    EXPECT_EQ(seen[0].rect.width(), 560);
    EXPECT_EQ(seen[0].rect.height(), 448);
    const pf_dialog_template* t = pf_dialog_resource(DLG_RESULT);
    ASSERT_NE(t, nullptr);
    bool picture = false;
    for (const pf_control_template& c : t->controls) picture = picture || (c.id == 202 && c.kind == PF_CTL_PICTURE_BUTTON);
    EXPECT_TRUE(picture);   // it shows picture 1202
}

// A re-elected mayor goes on: tool, tool bar and menus as they were.
TEST_F(Elections, AReElectionLeavesTheGameAsItWas) {
    election(50.0f);
    EXPECT_NE(hDlgBarra, 0u);
    EXPECT_EQ(construtor, CMD_SCHOOL);
    for (int id : kGameCommands) {
        if (id != CMD_TOOLS_BAR) {
            EXPECT_FALSE(grayed(id)) << id;
        }
    }
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"dialog 602 \"Congratulations, you were re-elected!\"",
                                                     "closed 602"}));
}

// A defeat in a year that beats the list's last entry: the tool bar goes, the name entry and
// the list follow the result, then no tool and the game's commands grayed.
TEST_F(Elections, ALostElectionWithARecordShowsTheListAndEndsTheGame) {
    ultimo = 3;
    election(20.0f);
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"closed 608", "dialog 602 \"You were not re-elected\"",
                                                     "closed 602", "dialog 605 \"Congratulations!!!\"", "closed 605",
                                                     "dialog 603 \"The Top Ten at 10x10\"", "closed 603"}));
    EXPECT_EQ(hDlgBarra, 0u);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].texts.at(511), "Ana");
    EXPECT_EQ(seen[2].texts.at(521), "4");
    lista_recordes l;
    ASSERT_TRUE(le_recordes("terrav10.rec", &l));
    EXPECT_EQ(l.e[0].nome, "Ana");
    EXPECT_EQ(construtor, 0);
    EXPECT_TRUE(game_over_menus());
    EXPECT_FALSE(grayed(CMD_LOAD));
    EXPECT_FALSE(grayed(CMD_CITY_10));
    EXPECT_FALSE(grayed(CMD_TOP_TEN));
    // The objectives stay those of the lost mandate.
    EXPECT_EQ(pop_ant, 120);
    EXPECT_FLOAT_EQ(dinheiro_ant, 150.0f);

    // Nothing can be built or passed any more; a new city starts a game again.
    hl_clear_events();
    command(CMD_PASS_YEAR);
    EXPECT_EQ(ano, 4);
    command(CMD_CITY_10);
    EXPECT_FALSE(grayed(CMD_PASS_YEAR));
    EXPECT_FALSE(grayed(CMD_ROAD));
}

TEST_F(Elections, ALostElectionWithoutARecordGraysTheMenusAtOnce) {
    for (int bar : {4, 9}) {
        SCOPED_TRACE(bar);
        command(CMD_CITY_10);
        ano = 4;
        ano_mandato = 4;
        ultimo = bar;
        election(10.0f);
        EXPECT_EQ(hl_events(), (std::vector<std::string>{"closed 608", "dialog 602 \"You were not re-elected\"",
                                                         "closed 602"}));
        EXPECT_EQ(construtor, 0);
        EXPECT_TRUE(game_over_menus());
    }
}

// Without the list of this size the record cannot be kept; the game is over all the same.
TEST_F(Elections, ALostElectionWithoutTheRecordsFileStillEndsTheGame) {
    std::remove("terrav10.rec");
    ultimo = 0;
    election(10.0f);
    EXPECT_EQ(construtor, 0);
    EXPECT_TRUE(game_over_menus());
}

// Through the whole year: a defeat at the fourth budget ends the game after the budget's
// own closing, which then redraws and restarts as in any year.
TEST_F(Elections, TheFourthBudgetHoldsTheElection) {
    TAMX = 10;
    cidade_que_perde_a_eleicao();
    ultimo = 10;
    seen.clear();
    hl_clear_events();
    command(CMD_PASS_YEAR);
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"dialog 601 \"Budget\"", "closed 608",
                                                     "dialog 602 \"You were not re-elected\"", "closed 602",
                                                     "closed 601"}));
    EXPECT_EQ(seen.at(1).texts.at(500), "No one wants you for being the mayor again");
    EXPECT_TRUE(game_over_menus());
}

TEST_F(Elections, ObjectivesShowThePopulationAndCashToBeat) {
    command(CMD_CITY_10);   // a new city: nobody, D$-1000
    seen.clear();
    command(CMD_OBJECTIVES);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].resource, DLG_OBJECTIVES);
    EXPECT_EQ(seen[0].caption, "Objectives");
    EXPECT_EQ(seen[0].texts.at(500), "0");
    EXPECT_EQ(seen[0].texts.at(501), "D$-1000.00");
    EXPECT_EQ(seen[0].rect.left, (1024 - 244) / 2);
    EXPECT_EQ(seen[0].rect.top, (768 - 176) / 2);
    EXPECT_EQ(seen[0].rect.width(), 244);
    EXPECT_EQ(seen[0].rect.height(), 176);

    // Any value a city file may bring is shown whole.
    pop_ant = -32768;
    dinheiro_ant = 3.0e38f;
    seen.clear();
    command(CMD_OBJECTIVES);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].texts.at(500), "-32768");
    EXPECT_EQ(seen[0].texts.at(501), "D$300000000549775575777803994281145270272.00");
    EXPECT_EQ(pop_ant, -32768);   // only read
}

// Dialogs the window system cannot open. The objectives: "Error!" and nothing else. The name
// entry after a lost election: "Error!", and the game is over all the same (no tool, the
// game's commands grayed), so that a lost mayor can never build on.
TEST_F(Elections, ADialogThatCannotOpenSaysErrorAndTheGameStillEnds) {
    const std::vector<std::string> error = {"message \"TerraCidadela\" \"Error!\" ok", "answer ok"};
    hl_fail_dialog(DLG_OBJECTIVES);
    command(CMD_OBJECTIVES);
    hl_fail_dialog(DLG_OBJECTIVES, false);
    EXPECT_EQ(hl_events(), error);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(pop_ant, 120);
    EXPECT_FLOAT_EQ(dinheiro_ant, 150.0f);

    ultimo = 3;   // a record: the name entry would follow the result
    hl_fail_dialog(DLG_NAME);
    election(20.0f);
    hl_fail_dialog(DLG_NAME, false);
    const std::vector<std::string>& ev = hl_events();
    const auto closed = std::find(ev.begin(), ev.end(), "closed 602");
    ASSERT_NE(closed, ev.end());
    EXPECT_EQ(std::vector<std::string>(closed + 1, closed + 3), error);
    EXPECT_EQ(construtor, 0);
    EXPECT_TRUE(game_over_menus());
}

// The result and objectives templates: their fixed texts, the alignment of the lines the
// dialogs fill, the city picture above the growth lines, OK at the result's right edge and
// under the objectives' separator, and outer sizes that match the sizes they centre for.
TEST_F(Elections, ResultAndObjectivesTemplates) {
    auto find = [](const pf_dialog_template* t, int id, const char* text) -> const pf_control_template* {
        for (const pf_control_template& c : t->controls)
            if (text ? (c.text && std::string(c.text) == text) : c.id == id) return &c;
        return nullptr;
    };
    const pf_dialog_template* r = pf_dialog_resource(DLG_RESULT);
    const pf_dialog_template* o = pf_dialog_resource(DLG_OBJECTIVES);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(r->caption, "");
    EXPECT_STREQ(o->caption, "Objectives");
    EXPECT_EQ(pf_du_x(r->w) + 6, 560);
    EXPECT_EQ(pf_du_y(r->h) + 28, 448);
    EXPECT_EQ(pf_du_x(o->w) + 6, 244);
    EXPECT_EQ(pf_du_y(o->h) + 28, 176);

    struct item {
        const pf_dialog_template* t;
        int id;
        const char* text;   // a fixed text, or nullptr for the item `id`
        unsigned align;
    };
    const item items[] = {
        {r, 500, nullptr, PF_ALIGN_CENTER},
        {r, 501, nullptr, PF_ALIGN_CENTER},
        {r, 502, nullptr, PF_ALIGN_CENTER},
        {r, 0, "Growth in your government:", PF_ALIGN_LEFT},
        {o, 0, "Look what you have to increase", PF_ALIGN_CENTER},
        {o, 0, "to be re-elected", PF_ALIGN_CENTER},
        {o, 0, "Population:", PF_ALIGN_LEFT},
        {o, 0, "Cash:", PF_ALIGN_LEFT},
        {o, 500, nullptr, PF_ALIGN_RIGHT},
        {o, 501, nullptr, PF_ALIGN_RIGHT},
    };
    for (const item& i : items) {
        SCOPED_TRACE(i.text ? i.text : std::to_string(i.id));
        const pf_control_template* c = find(i.t, i.id, i.text);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, PF_CTL_TEXT);
        EXPECT_EQ(c->style, i.align);
    }
    // Each objective stands on the line of its label, to its right.
    for (auto [id, label] : {std::pair<int, const char*>{500, "Population:"}, {501, "Cash:"}}) {
        const pf_control_template* v = find(o, id, nullptr);
        const pf_control_template* l = find(o, 0, label);
        EXPECT_EQ(v->y, l->y);
        EXPECT_LE(l->x + l->w, v->x);
    }
    // The electors' line above the picture, the growth lines below it.
    const pf_control_template* picture = find(r, 202, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->kind, PF_CTL_PICTURE_BUTTON);
    EXPECT_LT(find(r, 500, nullptr)->y, picture->y);
    EXPECT_GT(find(r, 0, "Growth in your government:")->y, picture->y + picture->h - 1);
    EXPECT_LT(find(r, 0, "Growth in your government:")->y, find(r, 501, nullptr)->y);
    EXPECT_LT(find(r, 501, nullptr)->y, find(r, 502, nullptr)->y);
    const pf_control_template* ok_r = find(r, ID_OK, nullptr);
    const pf_control_template* ok_o = find(o, ID_OK, nullptr);
    ASSERT_NE(ok_r, nullptr);
    ASSERT_NE(ok_o, nullptr);
    EXPECT_EQ(ok_r->kind, PF_CTL_DEFAULT_BUTTON);
    EXPECT_GT(ok_r->x, r->w / 2);
    EXPECT_LE(ok_r->x + ok_r->w, r->w);
    bool line_above_ok = false;
    for (const pf_control_template& c : o->controls)
        line_above_ok = line_above_ok || (c.kind == PF_CTL_HLINE && c.y + c.h <= ok_o->y && c.y > find(o, 501, nullptr)->y);
    EXPECT_TRUE(line_above_ok);
}
