// The annual budget: the accounting lines, the dialog that shows them, and the order of the
// year's work around it (walk, re-rating, accounts, ageing, growth, popularity, election,
// redraw and traffic).
#include <gtest/gtest.h>
#include <cfloat>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "model/random.h"
#include "persistence/city_format.h"
#include "resources/ids.h"
#include "view/map_view.h"
#include "view/status_line.h"
#include "year/budget.h"
#include "year/year_end.h"

namespace {

// What the player saw in one modal dialog before closing it.
struct seen_dialog : dialog_shown {
    bool traffic = false;     // timer 1 was running while it was open
    float popularidade = 0;   // as it stood while it was open
};

struct Budget : game_fixture {
    std::vector<seen_dialog> seen;

    void SetUp() override {
        game_fixture::SetUp();
        empty_city();
        close_with(ID_OK);
        // Growth draws from the generator: the same draws on every run, whatever the clock
        // said when the sample city seeded it at start-up.
        aleatorio_semente(1);
    }
    // A 10x10 city of clear terrain: nobody, nothing built, no entrance, D$1000.
    static void empty_city() {
        TAMX = 10;
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) {
                matriz[x][y] = 100;
                pop[x][y] = 0;
                taxas[x][y] = 0.0f;
                vida_util[x][y] = 0;
                estrada[x][y] = perc[x][y] = 0;
            }
        estx = esty = -1;
        ult_ordem = 0;
        for (uint8_t* c : {&bombas, &escolas, &pracas, &policias, &hospitais, &creches, &buses, &portos, &prefeitura,
                           &bancos, &supers, &lojas, &salas, &postos, &armazens, &hoteis, &restaurantes, &shoppings,
                           &falta_praca, &falta_escola, &falta_creche, &falta_bus, &falta_policia, &falta_hospital,
                           &bomba_nova, &desmat})
            *c = 0;
        populacao = pop_ant = 0;
        dinheiro = 1000.0f;
        dinheiro_ant = -1000.0f;
        ano = 0;
        ano_mandato = 0;
        nivel = 1;
        blocox = -1;
        ajusta_blocos();
        hl_clear_events();
    }
    // Every modal dialog is read and then closed with `button`; OK boxes take OK.
    void close_with(int button) {
        hl_set_idle_hook([this, button] {
            hl_box b;
            if (hl_box_pending(&b)) {
                if (b.flags & PF_MB_YESNO) return false;
                hl_answer(PF_ID_OK);
                return true;
            }
            pf_window d = pf_modal_window();
            if (!d) return false;
            seen_dialog s;
            static_cast<dialog_shown&>(s) = read_dialog(d);
            s.traffic = pf_timer_running(hmae, 1);
            s.popularidade = popularidade;
            seen.push_back(s);
            pf_post_message(d, PF_COMMAND, uintptr_t(button), 0);
            return true;
        });
    }
    // "Pass an year" with every check passing; the budget's texts are in seen.back().
    void pass_year() {
        seen.clear();
        hl_clear_events();
        command(CMD_PASS_YEAR);
    }
    const seen_dialog& budget() const {
        for (const seen_dialog& s : seen)
            if (s.resource == DLG_BUDGET) return s;
        static seen_dialog none;
        ADD_FAILURE() << "no budget dialog";
        return none;
    }
};

// A row of the six lines, in the order of the dialog.
struct lines {
    float juros, folha, bomba, energia, despesas, impostos;
};
void expect_lines(const contas_do_ano& c, const lines& l) {
    EXPECT_FLOAT_EQ(c.juros, l.juros);
    EXPECT_FLOAT_EQ(c.folha, l.folha);
    EXPECT_FLOAT_EQ(c.manut_bomba, l.bomba);
    EXPECT_FLOAT_EQ(c.manut_energia, l.energia);
    EXPECT_FLOAT_EQ(c.despesas, l.despesas);
    EXPECT_FLOAT_EQ(c.impostos, l.impostos);
}

}  // namespace

// A debt grows by 10% before anything else; cash in hand earns nothing.
TEST_F(Budget, InterestIsChargedOnDebtsOnly) {
    struct interest_case {
        float cash, juros, after;
    };
    for (const interest_case& c : {interest_case{100.0f, 0.0f, 100.0f}, interest_case{0.0f, 0.0f, 0.0f},
                                   interest_case{-100.0f, -10.0f, -110.0f}, interest_case{-0.5f, -0.05f, -0.55f}}) {
        SCOPED_TRACE(c.cash);
        empty_city();
        dinheiro = c.cash;
        contas_do_ano l = faz_contas();
        expect_lines(l, {c.juros, 0, 0, 0, 0, 0});
        EXPECT_FLOAT_EQ(dinheiro, c.after);
    }
}

// Pay roll: 1.5 per built block plus each public building's staff; expenses: 0.35 per
// inhabitant plus the schools, hospitals, parks and police; power: 1 per powered road block.
TEST_F(Budget, PayRollExpensesAndPowerBillFollowTheCity) {
    struct cost_case {
        const char* name;
        uint8_t* counter;
        float folha, despesas;
    };
    const cost_case per_building[] = {
        {"school", &escolas, 30, 25},  {"hospital", &hospitais, 100, 50}, {"police", &policias, 60, 30},
        {"nursery", &creches, 15, 0},  {"city hall", &prefeitura, 50, 0}, {"park", &pracas, 4, 2},
        {"port", &portos, 15, 0},      {"bus depot", &buses, 15, 0},
    };
    for (const cost_case& c : per_building) {
        SCOPED_TRACE(c.name);
        empty_city();
        *c.counter = 2;
        contas_do_ano l = faz_contas();
        expect_lines(l, {0, -2 * c.folha, 0, 0, -2 * c.despesas, 0});
        EXPECT_FLOAT_EQ(dinheiro, 1000.0f - 2 * c.folha - 2 * c.despesas);
    }

    // Roads only: every road block is built, only the powered ones pay power; lots, trees,
    // lakes and the sea are not built.
    empty_city();
    const int roads[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
    for (int i = 0; i < 10; ++i) matriz[i][0] = uint8_t(roads[i]);
    for (int x = 0; x < 10; ++x) {
        matriz[x][1] = 111;
        matriz[x][2] = 118;
        matriz[x][3] = 135;
        matriz[x][4] = 126;
        matriz[x][5] = 138;
    }
    matriz[0][6] = 112;   // a house and a shop are built blocks too
    matriz[1][6] = 119;
    populacao = 100;
    expect_lines(faz_contas(), {0, -18.0f, 0, -5.0f, -35.0f, 0});
    EXPECT_FLOAT_EQ(dinheiro, 1000.0f - 18 - 5 - 35);
}

// The pump the year's end has just demanded is free for this year; the flag is consumed.
TEST_F(Budget, AJustDemandedPumpIsFreeForOneYear) {
    struct pump_case {
        int pumps, nova;
        float line;
    };
    // With no pump at all the demand cannot turn the maintenance into an income.
    for (const pump_case& c : {pump_case{3, 1, -10.0f}, pump_case{3, 0, -15.0f}, pump_case{1, 1, 0.0f},
                               pump_case{0, 1, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.pumps) + " pumps, new " + std::to_string(c.nova));
        empty_city();
        bombas = uint8_t(c.pumps);
        bomba_nova = uint8_t(c.nova);
        EXPECT_FLOAT_EQ(faz_contas().manut_bomba, c.line);
        EXPECT_EQ(bomba_nova, 0);
        EXPECT_FLOAT_EQ(dinheiro, 1000.0f + c.line);
    }
}

// Each block with inhabitants pays pop x rate; each port unit pays population / 10 x
// commercial buildings / 10, lots not counted; blocks without pop pay nothing.
TEST_F(Budget, TaxesArePaidPerBlockAndPortsShareTheTrade) {
    populacao = 200;
    matriz[0][9] = 139;
    pop[0][9] = 1;
    matriz[9][9] = 139;
    pop[9][9] = 1;
    const int shops[] = {119, 122, 115, 117, 129};
    for (int i = 0; i < 5; ++i) matriz[i][8] = uint8_t(shops[i]);   // no pop: they pay nothing
    matriz[5][8] = 130;
    matriz[6][8] = 131;
    matriz[7][8] = 118;
    matriz[8][8] = 118;
    taxas[0][8] = 12.0f;
    contas_do_ano c = faz_contas();
    EXPECT_FLOAT_EQ(c.impostos, 20.0f);

    empty_city();
    matriz[2][2] = 112;
    pop[2][2] = 3;
    taxas[2][2] = 0.45f;
    matriz[3][3] = 120;   // an office building: staff x rate
    pop[3][3] = 20;
    taxas[3][3] = 0.85f;
    matriz[4][4] = 119;
    pop[4][4] = 1;
    taxas[4][4] = 17.0f;
    c = faz_contas();
    EXPECT_FLOAT_EQ(c.impostos, float(3 * 0.45 + 20 * 0.85 + 17));
    EXPECT_FLOAT_EQ(dinheiro, 1000.0f - 3 * 1.5f + c.impostos);
}

TEST_F(Budget, DialogShowsEveryLineAndCashNowIsCashBeforePlusTheLines) {
    dinheiro = -250.0f;
    for (int x = 0; x < 10; ++x) matriz[x][0] = 109;
    estx = esty = 0;
    bombas = 1;
    matriz[4][1] = 114;
    matriz[5][1] = 116;
    escolas = 1;
    populacao = 7;   // no houses: only the expenses see it
    pass_year();
    ASSERT_EQ(seen.size(), 1u);
    const seen_dialog& b = budget();
    EXPECT_EQ(b.caption, "Budget");
    std::map<int, std::string> expected = {
        {509, "-250.00"}, {503, "-25.00"}, {504, "-48.00"}, {505, "-5.00"},
        {506, "-10.00"},  {507, "-27.45"}, {508, "0.00"},   {510, "-365.45"},
    };
    for (auto& [id, text] : expected) EXPECT_EQ(b.texts.at(id), text) << id;
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"dialog 601 \"Budget\"", "closed 601"}));
    EXPECT_FLOAT_EQ(dinheiro, -365.45f);
    // Centred for its outer size of 370 x 268 pixels on the 1024 x 768 screen.
    EXPECT_EQ(b.rect.left, (1024 - 370) / 2);
    EXPECT_EQ(b.rect.top, (768 - 268) / 2);
    EXPECT_EQ(b.rect.width(), 370);
    EXPECT_EQ(b.rect.height(), 268);
}

// Long amounts (a city file can bring any cash) are shown whole, and nothing shows "-0.00".
TEST_F(Budget, AmountsOfAnySizeAreShownWhole) {
    EXPECT_EQ(valor(0.0f), "0.00");
    EXPECT_EQ(valor(-0.0f), "0.00");
    EXPECT_EQ(valor(-12.5f), "-12.50");
    // 3.0e38 as the nearest float holds it, every digit.
    EXPECT_EQ(valor(3.0e38f), "300000000549775575777803994281145270272.00");
    EXPECT_EQ(valor(-3.0e38f), "-300000000549775575777803994281145270272.00");
    dinheiro = 3.0e38f;
    pass_year();
    EXPECT_EQ(budget().texts.at(509), "300000000549775575777803994281145270272.00");
    EXPECT_EQ(budget().texts.at(504), "0.00");
}

// The year and the mandate advance when the dialog opens; the popularity is computed only
// when it closes, and OK and Cancel (Escape, the frame) close it alike.
TEST_F(Budget, TheYearAdvancesOnOpeningAndThePopularityOnClosing) {
    for (int button : {ID_OK, ID_CANCEL}) {
        SCOPED_TRACE(button);
        empty_city();
        close_with(button);
        ano = 6;
        ano_mandato = 2;
        nivel = 0;
        popularidade = 77.0f;
        pass_year();
        EXPECT_EQ(ano, 7);
        EXPECT_EQ(ano_mandato, 3);
        EXPECT_FLOAT_EQ(budget().popularidade, 77.0f);
        EXPECT_FLOAT_EQ(popularidade, 50.0f);   // nobody lives here: the Beginner's bonus alone
        EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS), texto_status());
        EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS).rfind("Year 7 - Popularity 50.0%", 0), 0u);
        EXPECT_EQ(hl_events(), (std::vector<std::string>{"dialog 601 \"Budget\"", "closed 601"}));
    }
}

// The traffic stops for the whole dialog and starts again from the entrance afterwards,
// only when the walk, rebuilt at the opening, has roads.
TEST_F(Budget, TrafficStopsWhileOpenAndRestartsOnlyWithRoads) {
    for (int x = 0; x < 4; ++x) matriz[x][0] = 101;
    estx = esty = 0;
    bombas = 1;
    pf_set_timer(hmae, 1, 750);
    perc_ordem = 3;
    perc_ant = 2;
    pass_year();
    EXPECT_FALSE(budget().traffic);
    EXPECT_EQ(ult_ordem, 4);
    EXPECT_TRUE(pf_timer_running(hmae, 1));
    EXPECT_EQ(perc_ordem, 0);
    EXPECT_EQ(perc_ant, -1);

    estx = esty = -1;   // no entrance: the walk is empty, the traffic stays stopped
    pass_year();
    EXPECT_EQ(ult_ordem, 0);
    EXPECT_FALSE(pf_timer_running(hmae, 1));
}

// The re-rating comes before the taxes (a house that lost its road pays nothing), the ageing
// after them (a house at the end of its life pays its last year), the growth last (a lot
// that grows pays from the next year).
TEST_F(Budget, ReRatingComesBeforeTheTaxesAgeingAndGrowthAfter) {
    for (int x = 0; x < 10; ++x) matriz[x][0] = 109;
    estx = esty = 0;
    bombas = 1;
    // A house cut off from the roads: abandoned before the taxes.
    matriz[5][5] = 112;
    pop[5][5] = 4;
    taxas[5][5] = 0.75f;
    vida_util[5][5] = 20;
    // A house on the road at the end of its life: pays, then becomes a lot.
    matriz[2][1] = 112;
    pop[2][1] = 2;
    taxas[2][1] = 0.30f;   // re-rated to 0.75 beside powered asphalt
    vida_util[2][1] = 1;
    // A lot beside powered asphalt: it always grows, and pays nothing yet.
    matriz[6][1] = 111;
    populacao = 6;
    for (int x = 0; x < 3; ++x) matriz[x][9] = 118;   // commerce enough for the checks
    pass_year();
    EXPECT_EQ(budget().texts.at(508), "1.50");
    EXPECT_EQ(matriz[5][5], 111);
    // The old house's life ended after the taxes; its lot grew again with a new life.
    EXPECT_NE(matriz[2][1], 111);
    EXPECT_GE(vida_util[2][1], 10);
    EXPECT_NE(matriz[6][1], 111);
}

// The year runs without its dialog: fecha_ano does the whole year in its order (counts, walk,
// re-rating, accounts, ageing, growth) and returns what the dialog shows, and it shows nothing,
// touches no timer and leaves the popularity and the election to the dialog's closing.
TEST_F(Budget, TheYearRunsWithoutItsDialogAndReturnsTheAccounts) {
    for (int x = 0; x < 10; ++x) matriz[x][0] = 109;
    estx = esty = 0;
    bombas = 2;
    bomba_nova = 1;
    dinheiro = -100.0f;
    ano = 3;
    ano_mandato = 3;
    popularidade = 12.0f;
    matriz[5][5] = 112;   // cut off from the roads: abandoned before the taxes
    pop[5][5] = 4;
    taxas[5][5] = 0.75f;
    vida_util[5][5] = 20;
    matriz[2][1] = 112;   // on the road at the end of its life: pays, then its lot grows again
    pop[2][1] = 2;
    taxas[2][1] = 0.30f;
    vida_util[2][1] = 1;
    matriz[6][1] = 111;   // a lot beside powered asphalt: grows, pays from the next year
    populacao = 6;
    pf_set_timer(hmae, 1, 750);
    hl_clear_events();

    const contas_do_ano c = fecha_ano();

    EXPECT_EQ(ano, 4);
    EXPECT_EQ(ano_mandato, 4);
    EXPECT_EQ(ult_ordem, 10);   // the walk was rebuilt from the entrance
    EXPECT_EQ(matriz[5][5], 111);
    EXPECT_NE(matriz[2][1], 111);
    EXPECT_GE(vida_util[2][1], 10);
    EXPECT_NE(matriz[6][1], 111);
    // Built: 10 roads, 1 house left before the accounts; one pump paid, ten powered blocks.
    expect_lines(c, {-10.0f, -16.5f, -5.0f, -10.0f, float(-2 * 0.35), 1.5f});
    EXPECT_FLOAT_EQ(c.antes, -100.0f);
    EXPECT_FLOAT_EQ(c.agora, -100.0f - 10 - 16.5f - 5 - 10 - float(2 * 0.35) + 1.5f);
    EXPECT_FLOAT_EQ(c.agora, dinheiro);   // ageing and growth spend nothing
    EXPECT_EQ(bomba_nova, 0);
    EXPECT_FLOAT_EQ(popularidade, 12.0f);
    EXPECT_TRUE(pf_timer_running(hmae, 1));
    EXPECT_TRUE(hl_events().empty());
    EXPECT_TRUE(seen.empty());
}

// At the fourth year of a mandate the election opens over the budget when the player
// confirms it; the budget closes after it.
TEST_F(Budget, TheElectionOpensOverTheBudgetAtTheEndOfAMandate) {
    ano = 3;
    ano_mandato = 3;
    nivel = 0;   // 50%: re-elected
    pass_year();
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"dialog 601 \"Budget\"",
                                                     "dialog 602 \"Congratulations, you were re-elected!\"",
                                                     "closed 602", "closed 601"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].resource, DLG_RESULT);
    EXPECT_EQ(ano_mandato, 0);

    // The years between elections hold none.
    for (int y = 5; y <= 7; ++y) {
        pass_year();
        EXPECT_EQ(seen.size(), 1u) << y;
    }
    pass_year();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Budget, TemplateLabelsEachAmountOnItsLeft) {
    const pf_dialog_template* t = pf_dialog_resource(DLG_BUDGET);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->caption, "Budget");
    // Its client area plus the frame makes the 370 x 268 pixels it centres itself for.
    EXPECT_EQ(pf_du_x(t->w) + 6, 370);
    EXPECT_EQ(pf_du_y(t->h) + 28, 268);
    const std::pair<int, const char*> rows[] = {
        {509, "Cash before:"}, {503, "Bank interest (10% per year):"}, {504, "Pay roll:"},
        {505, "Water pump maintenance:"}, {506, "Power bill:"}, {507, "Education, security, health, etc... :"},
        {508, "Colected taxes:"}, {510, "Cash now:"},
    };
    for (auto& [id, label] : rows) {
        SCOPED_TRACE(id);
        const pf_control_template* amount = nullptr;
        const pf_control_template* text = nullptr;
        for (const pf_control_template& c : t->controls) {
            if (c.id == id) amount = &c;
            if (c.text && std::string(c.text) == label) text = &c;
        }
        ASSERT_NE(amount, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(amount->kind, PF_CTL_TEXT);
        EXPECT_EQ(amount->style, unsigned(PF_ALIGN_RIGHT));
        EXPECT_EQ(text->y, amount->y);
        EXPECT_LE(text->x + text->w, amount->x);
    }
    bool ok = false;
    for (const pf_control_template& c : t->controls) ok = ok || (c.id == ID_OK && c.kind == PF_CTL_DEFAULT_BUTTON);
    EXPECT_TRUE(ok);
}

// A year's dialog the window system cannot open is reported with "Error!" and the year waits.
// Without the budget nothing of the year happens. Without the election the budget stays open
// under the message, and the player's next OK computes the popularity again, holds the
// election and only then closes the budget.
TEST_F(Budget, ADialogThatCannotOpenIsReportedAndTheYearWaits) {
    const std::string kError = "message \"TerraCidadela\" \"Error!\" ok";
    ano = 3;
    ano_mandato = 3;
    nivel = 0;   // nobody lives here: 50%, re-elected
    hl_fail_dialog(DLG_BUDGET);
    pass_year();
    hl_fail_dialog(DLG_BUDGET, false);
    EXPECT_EQ(hl_events(), (std::vector<std::string>{kError, "answer ok"}));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(ano, 3);
    EXPECT_EQ(ano_mandato, 3);
    EXPECT_FLOAT_EQ(dinheiro, 1000.0f);

    // The election fails once: the budget is what lies under the "Error!" box.
    hl_fail_dialog(DLG_RESULT);
    std::vector<int> under_error;
    int closings = 0;
    hl_set_idle_hook([&] {
        hl_box b;
        if (hl_box_pending(&b)) {
            pf_window d = pf_modal_window();
            under_error.push_back(d ? pf_dialog_resource_of(d) : 0);
            hl_answer(PF_ID_OK);
            hl_fail_dialog(DLG_RESULT, false);
            return true;
        }
        pf_window d = pf_modal_window();
        if (!d) return false;
        if (pf_dialog_resource_of(d) == DLG_BUDGET) ++closings;
        pf_post_message(d, PF_COMMAND, ID_OK, 0);
        return true;
    });
    popularidade = 0.0f;
    pass_year();
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"dialog 601 \"Budget\"", kError, "answer ok",
                                                     "dialog 602 \"Congratulations, you were re-elected!\"",
                                                     "closed 602", "closed 601"}));
    EXPECT_EQ(under_error, std::vector<int>{DLG_BUDGET});
    EXPECT_EQ(closings, 2);
    EXPECT_EQ(ano, 4);   // one year, however often the player had to confirm it
    EXPECT_EQ(ano_mandato, 0);
    EXPECT_FLOAT_EQ(popularidade, 50.0f);
}

// Counts a damaged city file may bring never wrap when a year passes: a mandate of 255 years
// ends in an election now (and starts again from 0), the largest year stays the score.
TEST_F(Budget, TheYearAndTheMandateNeverWrap) {
    struct count_case {
        int ano, ano_mandato;
        int ano_after, mandato_after;
        bool election;
    };
    const count_case cases[] = {
        {0, 0, 1, 1, false},
        {32766, 2, 32767, 3, false},
        {32767, 2, 32767, 3, false},
        {40, 9, 41, 0, true},
        {40, 254, 41, 0, true},
        {40, 255, 41, 0, true},
    };
    for (const count_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ano) + "/" + std::to_string(c.ano_mandato));
        empty_city();
        nivel = 0;   // 50%: re-elected
        ano = int16_t(c.ano);
        ano_mandato = uint8_t(c.ano_mandato);
        pass_year();
        EXPECT_EQ(ano, c.ano_after);
        EXPECT_EQ(ano_mandato, c.mandato_after);
        EXPECT_EQ(seen.size(), c.election ? 2u : 1u);
    }
}

// Money never becomes infinite: a debt near the largest float pays its interest, and taxes
// past the largest float come in, and the cash stays at the largest float, as does every line
// the budget shows; the status line and a save then hold a number, never "inf".
TEST_F(Budget, MoneyStaysFiniteAtTheEdgesOfItsRange) {
    struct edge {
        const char* what;
        std::function<void()> make;
        float cash;
    } cases[] = {
        {"the largest debt pays interest", [] { dinheiro = -FLT_MAX; }, -FLT_MAX},
        {"taxes past the largest float", [] {
             dinheiro = FLT_MAX;
             pop[0][0] = 255;
             taxas[0][0] = 3.0e38f;
         }, FLT_MAX},
    };
    for (const edge& k : cases) {
        SCOPED_TRACE(k.what);
        empty_city();
        close_with(ID_OK);
        k.make();
        pass_year();
        EXPECT_EQ(dinheiro, k.cash);
        for (const auto& t : budget().texts) EXPECT_EQ(t.second.find("inf"), std::string::npos) << t.first << ": " << t.second;
        EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS).find("inf"), std::string::npos);
        std::string saved = bytes_cidade(cidade_atual());
        EXPECT_EQ(saved.find("inf"), std::string::npos);
        EXPECT_EQ(saved.find("nan"), std::string::npos);
    }
}
