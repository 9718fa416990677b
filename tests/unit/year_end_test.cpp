// "Pass an year": the public buildings' roads, commerce, water and the services the population
// needs, in that order; what each failure shows, selects or remembers, and the budget after.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "construction/tools.h"
#include "game_fixture.h"
#include "resources/ids.h"
#include "view/map_view.h"
#include "year/year_end.h"

namespace {

const char kSemLuz[] = "The construction red marked must be next to a paved road with power lines.";
const char kSemLigacao[] = "The construction red marked must be linked with the rest of your city.";
const char kBomba[] = "Build a water pump before passing the year.\nOne water pump supplies 20 built blocks.";
const char kPraca[] =
    "Build a park before passing the year.\nA park is necessary for each 450 inhabitants.\n"
    "Would you really like to pass the year?";
const char kEscola[] =
    "You'd need to build a school before passing the year.\nA school is necessary for each 400 "
    "inhabitants.\nWould you really like to pass the year?";
const char kPrefeitura[] =
    "You need to build a City Hall before passing the year.\n"
    "A City Hall has to be built when your city has 500 inhabitants or more.";
const char kCreche[] =
    "You'd need to build a nursery before passing the year.\nA nursery is necessary each 600 "
    "inhabitants.\nWould you really like to pass the year?";
const char kBus[] =
    "You'd need to build a bus depot before passing the year.\nA bus depot is necessary each 700 "
    "inhabitants.\nWould you really like to pass the year?";
const char kPolicia[] =
    "You'd need to build a police department before passing the year.\nA police department is "
    "necessary each 750 inhabitants.\nWould you really like to pass the year?";
const char kHospital[] =
    "You'd need to build a hospital before passing the year.\nA hospital is necessary each 1000 "
    "inhabitants.\nWould you really like to pass the year?";

std::string box(const std::string& text, const char* buttons = "ok") {
    return "message \"TerraCidadela\" " + hl_quote(text) + " " + buttons;
}
// An OK message of the check.
std::vector<std::string> told(const std::string& text) { return {"sound ding.wav", box(text), "answer ok"}; }
// A question of the check and its answer.
std::vector<std::string> asked(const std::string& text, bool yes) {
    return {"sound ding.wav", box(text, "yesno"), yes ? "answer yes" : "answer no"};
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const std::vector<std::string> kBudget = {"dialog 601 \"Budget\"", "closed 601"};

uint8_t* const kFlags[] = {&falta_praca, &falta_escola, &falta_creche, &falta_bus, &falta_policia, &falta_hospital};

struct YearEnd : game_fixture {
    void SetUp() override {
        game_fixture::SetUp();
        empty_city();
    }
    // A 10x10 city of clear terrain, nobody living in it, no buildings, no entrance.
    static void empty_city() {
        TAMX = 10;
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) {
                matriz[x][y] = 100;
                pop[x][y] = 0;
                taxas[x][y] = 0.0f;
                estrada[x][y] = 0;
                perc[x][y] = 0;
            }
        estx = esty = -1;
        ult_ordem = 0;
        for (uint8_t* c : {&bombas, &escolas, &pracas, &policias, &hospitais, &creches, &buses, &portos, &prefeitura,
                           &bancos, &supers, &lojas, &salas, &postos, &armazens, &hoteis, &restaurantes, &shoppings})
            *c = 0;
        for (uint8_t* f : kFlags) *f = 0;
        populacao = 0;
        dinheiro = 1000.0f;
        ano = 0;
        ano_mandato = 0;
        bomba_nova = 0;
        marcax = marcay = -1;
        construtor = 0;
        blocox = -1;
        ajusta_blocos();
        hl_clear_events();
    }
    // Powered asphalt along row 0 from the entrance at (0, 0): linked to the city.
    static void entrance_row() {
        for (int x = 0; x < TAMX; ++x) matriz[x][0] = 109;
        estx = 0;
        esty = 0;
    }
    // Services enough for any population of this test, so that only the row under test fails.
    static void all_services() {
        pracas = escolas = 10;
        prefeitura = 1;
        creches = buses = policias = hospitais = 10;
    }
    static void pass_year(std::initializer_list<int> answers = {}) {
        for (int a : answers) hl_queue_answer(a);
        hl_clear_events();
        command(CMD_PASS_YEAR);
    }
};

}  // namespace

// The first public building in scan order (x outer, y inner) without a powered paved road
// beside it, or without a link to the entrance, stops the year and is red marked.
TEST_F(YearEnd, PublicBuildingWithoutPoweredPavedLinkedRoadIsMarkedAndStopsTheYear) {
    struct road_case {
        const char* name;
        int road;          // the road west of the building at (3, 3)
        bool linked;       // that road joins the entrance's row
        bool entrance;     // the city has an entrance
        const char* text;  // nullptr: the building passes
    };
    const road_case cases[] = {
        {"linked powered asphalt", 108, true, true, nullptr},
        {"linked powered paving stones", 110, true, true, nullptr},
        {"linked asphalt without power", 104, true, true, kSemLuz},
        {"linked powered non-paved road", 106, true, true, kSemLuz},
        {"cut-off powered asphalt", 109, false, true, kSemLigacao},
        {"cut-off road without power", 105, false, true, kSemLuz},
        {"no entrance, powered road", 109, true, false, kSemLigacao},
    };
    for (int tile : {116, 125, 124, 123, 136, 137, 140, 139}) {
        for (const road_case& c : cases) {
            SCOPED_TRACE(std::to_string(tile) + " beside " + c.name);
            empty_city();
            all_services();
            bombas = 5;
            entrance_row();
            if (!c.entrance) estx = esty = -1;
            // A vertical road down column 2 to the building's west, joined to row 0 or not.
            for (int y = c.linked ? 1 : 2; y <= 3; ++y) matriz[2][y] = uint8_t(c.road);
            matriz[3][3] = uint8_t(tile);
            pass_year();
            if (!c.text) {
                EXPECT_EQ(hl_events(), kBudget);
                EXPECT_EQ(marcax, -1);
                continue;
            }
            EXPECT_EQ(hl_events(), told(c.text));
            EXPECT_EQ(marcax, 3);
            EXPECT_EQ(marcay, 3);
            EXPECT_EQ(ano, 0);
        }
    }
}

TEST_F(YearEnd, TheFirstFailingBuildingInScanOrderIsMarkedInRedOnTheMap) {
    // (4, 1) comes after (2, 6) since columns are scanned first.
    matriz[4][1] = 116;
    matriz[2][6] = 125;
    marcax = 9;   // an old mark is cleared first
    marcay = 9;
    pass_year();
    EXPECT_EQ(hl_events(), told(kSemLuz));
    EXPECT_EQ(marcax, 2);
    EXPECT_EQ(marcay, 6);
    // The red cross goes through the middle of the block's cell.
    EXPECT_EQ(pixel(2 * cxBloco + cxBloco / 2, 6 * cyBloco + cyBloco / 2), pf_rgb(255, 0, 0));
    EXPECT_NE(pixel(9 * cxBloco + cxBloco / 2, 9 * cyBloco + cyBloco / 2), pf_rgb(255, 0, 0));
}

// The walk runs again before the checks, whatever their outcome, and the traffic keeps going.
TEST_F(YearEnd, TheRoadWalkIsRecomputedAndTheTrafficKeepsRunning) {
    entrance_row();
    matriz[4][1] = 116;    // touches the road of row 0, which has no link yet as far as estrada knows
    pf_set_timer(hmae, 1, 750);
    pass_year();
    EXPECT_EQ(ult_ordem, 10);
    EXPECT_EQ(estrada[4][1], 1);
    // The school passes; 11 built blocks need a pump.
    EXPECT_EQ(hl_events(), told(kBomba));
    EXPECT_TRUE(pf_timer_running(hmae, 1));
}

// Commerce: at least 30% of the residential area, rounded up; lots count, a shopping center
// counts once. The commercial lot tool is selected with its tool bar lines.
TEST_F(YearEnd, CommerceMustBeThirtyPercentOfTheResidentialArea) {
    struct commerce_case {
        int houses, lots, buildings;   // residential: 112, 111 and 113 blocks
        std::vector<int> commerce;     // commercial blocks laid out in row 8
        const char* told;              // the first line of the message, nullptr: the year passes
    };
    const char one[] = "Delimit one more commercial area before passing the year.";
    const commerce_case cases[] = {
        {0, 0, 0, {}, nullptr},
        {10, 0, 0, {118, 118, 118}, nullptr},
        {4, 4, 2, {118, 119}, one},
        {5, 6, 0, {118, 119, 122}, one},
        {3, 4, 4, {129, 130, 131}, "Delimit 3 more commercial areas before passing the year."},   // 11 need 4; the center is one
        {11, 0, 0, {}, "Delimit 4 more commercial areas before passing the year."},
        {10, 0, 0, {115, 117, 120}, nullptr},
        {20, 0, 0, {121, 122, 127, 128, 129, 130, 131}, one},    // 6 of 7
    };
    for (const commerce_case& c : cases) {
        SCOPED_TRACE("residential " + std::to_string(c.houses + c.lots + c.buildings));
        empty_city();
        bombas = 10;
        int n = 0;
        auto place = [&](int code) {
            matriz[n % 10][1 + n / 10] = uint8_t(code);
            ++n;
        };
        for (int i = 0; i < c.houses; ++i) place(112);
        for (int i = 0; i < c.lots; ++i) place(111);
        for (int i = 0; i < c.buildings; ++i) place(113);
        for (size_t i = 0; i < c.commerce.size(); ++i) matriz[i][8] = uint8_t(c.commerce[i]);
        abre_barra();
        construtor = 0;
        pass_year();
        if (!c.told) {
            EXPECT_EQ(hl_events(), kBudget);
            continue;
        }
        std::string text = std::string(c.told) +
                           "\nAt least 30% of the delimited areas for residences must be delimited areas for commerce.";
        EXPECT_EQ(hl_events(), told(text));
        EXPECT_EQ(construtor, CMD_COMMERCIAL);
        EXPECT_TRUE(checked(CMD_COMMERCIAL));
        EXPECT_EQ(pf_item_text(hDlgBarra, 500), "Delimit commercial area");
        EXPECT_EQ(pf_item_text(hDlgBarra, 501), "");
        EXPECT_EQ(ano, 0);
    }
}

// One pump supplies 20 built blocks; roads, buildings and the pump itself are built blocks,
// lots, trees, lakes and the sea are not.
TEST_F(YearEnd, EachWaterPumpSuppliesTwentyBuiltBlocks) {
    struct water_case {
        int pumps, roads;
        bool enough;
    };
    for (const water_case& c : {water_case{1, 19, true}, water_case{1, 20, false}, water_case{2, 38, true}, water_case{2, 39, false},
                                water_case{0, 0, true}, water_case{0, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.pumps) + " pumps, " + std::to_string(c.roads) + " roads");
        empty_city();
        bombas = uint8_t(c.pumps);
        for (int i = 0; i < c.pumps; ++i) matriz[i][9] = 114;
        for (int i = 0; i < c.roads; ++i) matriz[i % 10][i / 10] = 101;
        for (int x = 0; x < 10; ++x) {
            matriz[x][5] = 111;
            matriz[x][6] = 135;
            matriz[x][7] = 126;
            matriz[x][8] = 138;
        }
        for (int x = 0; x < 3; ++x) matriz[x][4] = 118;   // commerce for the ten residential lots
        abre_barra();
        pass_year();
        if (c.enough) {
            EXPECT_EQ(hl_events(), kBudget);
            continue;
        }
        EXPECT_EQ(hl_events(), told(kBomba));
        EXPECT_EQ(construtor, CMD_PUMP);
        EXPECT_EQ(bomba_nova, 1);
        EXPECT_EQ(pf_item_text(hDlgBarra, 500), "Water pump");
        EXPECT_EQ(pf_item_text(hDlgBarra, 501), "(D$20)");
    }
}

// Each population row at its limit and one past it. Soft rows ask; No selects the tool and
// stops. The City Hall is a hard requirement.
TEST_F(YearEnd, ServicesAreRequiredFromTheirPopulationLimits) {
    struct service_case {
        int populacao;
        uint8_t *counter;   // set to `count`; the other services are plentiful
        int count;
        const char* text;   // nullptr: passes
        int tool;
        const char* name;
        const char* price;
    };
    const service_case cases[] = {
        {50, &pracas, 0, nullptr, 0, "", ""},
        {51, &pracas, 0, kPraca, 424, "Park", "(D$50)"},
        {450, &pracas, 1, nullptr, 0, "", ""},
        {451, &pracas, 1, kPraca, 424, "Park", "(D$50)"},
        {250, &escolas, 0, nullptr, 0, "", ""},
        {251, &escolas, 0, kEscola, 422, "School", "(D$200)"},
        {801, &escolas, 2, kEscola, 422, "School", "(D$200)"},
        {499, &prefeitura, 0, nullptr, 0, "", ""},
        {500, &prefeitura, 0, kPrefeitura, 432, "City Hall", "(D$250)"},
        {600, &creches, 0, nullptr, 0, "", ""},
        {601, &creches, 0, kCreche, 431, "Nursery", "(D$100)"},
        {1200, &creches, 1, nullptr, 0, "", ""},
        {1201, &creches, 1, kCreche, 431, "Nursery", "(D$100)"},
        {700, &buses, 0, nullptr, 0, "", ""},
        {701, &buses, 0, kBus, 435, "Bus Depot", "(D$150)"},
        {750, &policias, 0, nullptr, 0, "", ""},
        {751, &policias, 0, kPolicia, 425, "Police Department", "(D$350)"},
        {1000, &hospitais, 0, nullptr, 0, "", ""},
        {1001, &hospitais, 0, kHospital, 426, "Hospital", "(D$500)"},
        {2001, &hospitais, 1, kHospital, 426, "Hospital", "(D$500)"},
    };
    for (const service_case& c : cases) {
        SCOPED_TRACE("population " + std::to_string(c.populacao));
        empty_city();
        all_services();
        populacao = int16_t(c.populacao);
        *c.counter = uint8_t(c.count);
        abre_barra();
        bool hard = c.tool == 432;
        if (c.text && !hard) pass_year({PF_ID_NO});
        else pass_year();
        if (!c.text) {
            EXPECT_EQ(hl_events(), kBudget);
            continue;
        }
        EXPECT_EQ(hl_events(), hard ? told(c.text) : asked(c.text, false));
        EXPECT_EQ(construtor, c.tool);
        EXPECT_TRUE(checked(c.tool));
        EXPECT_EQ(pf_item_text(hDlgBarra, 500), c.name);
        EXPECT_EQ(pf_item_text(hDlgBarra, 501), c.price);
        for (uint8_t* f : kFlags) EXPECT_EQ(*f, 0);
        EXPECT_EQ(ano, 0);
    }
}

// Yes to every question remembers every shortage and the year passes.
TEST_F(YearEnd, YesToEveryQuestionSetsEveryShortageAndOpensTheBudget) {
    populacao = 1001;
    prefeitura = 1;
    pass_year({PF_ID_YES, PF_ID_YES, PF_ID_YES, PF_ID_YES, PF_ID_YES, PF_ID_YES});
    EXPECT_EQ(hl_events(), asked(kPraca, true) + asked(kEscola, true) + asked(kCreche, true) + asked(kBus, true) +
                               asked(kPolicia, true) + asked(kHospital, true) + kBudget);
    for (uint8_t* f : kFlags) EXPECT_EQ(*f, 1);
    EXPECT_EQ(ano, 1);
}

// No after some Yes answers keeps the flags already set; rows that pass clear nothing.
TEST_F(YearEnd, NoAfterYesKeepsTheFlagsSetSoFarAndPassingRowsClearNone) {
    populacao = 800;
    prefeitura = 1;
    escolas = 2;
    falta_escola = 1;     // from an earlier year: the school row passes now and leaves it
    falta_hospital = 1;
    pass_year({PF_ID_YES, PF_ID_YES, PF_ID_NO});
    EXPECT_EQ(hl_events(), asked(kPraca, true) + asked(kCreche, true) + asked(kBus, false));
    EXPECT_EQ(falta_praca, 1);
    EXPECT_EQ(falta_escola, 1);
    EXPECT_EQ(falta_creche, 1);
    EXPECT_EQ(falta_bus, 0);
    EXPECT_EQ(falta_policia, 0);
    EXPECT_EQ(falta_hospital, 1);
    EXPECT_EQ(construtor, CMD_BUS);
    EXPECT_EQ(ano, 0);
}

// The checks come in their order: a building's road before commerce, commerce before water,
// water before the services.
TEST_F(YearEnd, TheChecksComeInTheirOrder) {
    populacao = 1001;
    for (int x = 0; x < 10; ++x) matriz[x][5] = 111;   // 10 lots need 3 commerce
    for (int x = 0; x < 10; ++x) matriz[x][6] = 101;   // 10 roads need a pump
    matriz[5][8] = 123;
    pass_year();
    EXPECT_EQ(hl_events(), told(kSemLuz));
    matriz[5][8] = 100;
    pass_year();
    EXPECT_EQ(hl_events()[1], box("Delimit 3 more commercial areas before passing the year.\n"
                                  "At least 30% of the delimited areas for residences must be delimited areas for "
                                  "commerce."));
    for (int x = 0; x < 3; ++x) matriz[x][7] = 118;
    pass_year();
    EXPECT_EQ(hl_events(), told(kBomba));
    bombas = 1;
    pass_year({PF_ID_NO});
    EXPECT_EQ(hl_events(), asked(kPraca, false));
}

// Choosing the tool from the check does not bring the tool bar forward or move its focus,
// and with the tool bar closed it still selects the tool.
TEST_F(YearEnd, TheToolIsSelectedWithoutActivatingTheToolBar) {
    populacao = 500;
    all_services();
    prefeitura = 0;
    abre_barra();
    pf_set_active(hmae);
    int focus = pf_focus_item(hDlgBarra);
    pass_year();
    EXPECT_EQ(construtor, CMD_CITY_HALL);
    EXPECT_EQ(pf_active_window(), hmae);
    EXPECT_EQ(pf_focus_item(hDlgBarra), focus);

    fecha_barra();
    construtor = 0;
    pass_year();
    EXPECT_EQ(hl_events(), told(kPrefeitura));
    EXPECT_EQ(construtor, CMD_CITY_HALL);
    EXPECT_TRUE(checked(CMD_CITY_HALL));
    EXPECT_EQ(std::count_if(std::begin(ferramentas), std::end(ferramentas),
                            [](const ferramenta_info& f) { return checked(f.comando); }),
              1);
}
