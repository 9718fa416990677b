// The block information dialog: what a right click on each kind of block shows and plays,
// where the dialog stands, what closes it, and that it leaves the city as it was.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "dialogs/block_info.h"
#include "game_fixture.h"
#include "resources/ids.h"
#include "view/map_view.h"

namespace {

const int kLines[4] = {ID_INFO_LINE_1, ID_INFO_LINE_2, ID_INFO_LINE_3, ID_INFO_LINE_4};

// What the dialog showed, read while it was open.
struct shown {
    bool opened = false;
    std::string line[4];
    int16_t blocox = 0, blocoy = 0;   // as the dialog found them
    pf_rect outer;
    std::vector<std::string> events;  // from the right press to the closing
};

// A new 10x10 city (blocks of 100x70 pixels) turned into clear terrain, with a fixed row of
// other blocks along the north edge: a bank, a shop, a shopping center (3 commerce blocks,
// 5 built ones) and a lot, trees, a lake, the sea and a commercial lot (none built). Blocks
// outside the city that would count if they were inside.
struct BlockInfo : game_fixture {
    void SetUp() override {
        game_fixture::SetUp();
        command(CMD_CITY_10);
        ASSERT_EQ(cxBloco, 100);
        ASSERT_EQ(cyBloco, 70);
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) {
                matriz[x][y] = 100;
                pop[x][y] = 0;
                taxas[x][y] = 0.0f;
            }
        const int row[10] = {115, 119, 129, 130, 131, 111, 135, 126, 138, 118};
        for (int x = 0; x < 10; ++x) matriz[x][0] = uint8_t(row[x]);
        matriz[15][15] = 115;
        matriz[5][12] = 114;
        matriz[12][3] = 129;
        pump();
        hl_clear_events();
    }

    // A right press on the centre of block (x, y); `during` acts inside the dialog (default OK).
    static shown right_click_at(int px, int py, std::function<void(pf_window)> during = nullptr) {
        shown s;
        hl_clear_events();
        hl_set_idle_hook([&] {
            pf_window d = pf_modal_window();
            if (!d || s.opened) return false;
            s.opened = true;
            for (int k = 0; k < 4; ++k) {
                EXPECT_TRUE(pf_has_item(d, kLines[k]));
                s.line[k] = pf_item_text(d, kLines[k]);
            }
            s.blocox = blocox;
            s.blocoy = blocoy;
            s.outer = pf_window_rect(d);
            if (during)
                during(d);
            else
                pf_press_item(d, ID_OK);
            return true;
        });
        pf_send_message(hmae, PF_RBUTTONDOWN, 0, pf_pack(px, py));
        pump();
        hl_set_idle_hook(nullptr);
        s.events = hl_events();
        return s;
    }
    static shown right_click(int x, int y, std::function<void(pf_window)> during = nullptr) {
        return right_click_at(x * 100 + 50, y * 70 + 35, during);
    }
};

std::vector<std::string> opened_and_closed(const char* sound) {
    std::vector<std::string> e;
    if (sound) e.push_back(std::string("sound ") + sound);
    e.push_back("dialog 600 \"Information\"");
    e.push_back("closed 600");
    return e;
}

struct kind_case {
    int code;
    const char* line[4];
    const char* sound;
};

}  // namespace

// Every kind of block names itself and shows its own figures. The clicked block (5, 5) has
// 3 years of life left, 7 tax units at D$0.45, 12 floors; the city has 1500 inhabitants,
// 2 pumps, 2 schools, 3 parks, 1 police department, 2 hospitals, no nursery, 1 bus depot,
// 2 trees cut down (A = 12 in a 10x10 city).
TEST_F(BlockInfo, EachKindShowsItsLinesAndPlaysItsSound) {
    const kind_case cases[] = {
        {100, {"Clear terrain", "", "", ""}, nullptr},
        {101, {"Non paved road", "", "", ""}, nullptr},
        {102, {"Non paved road", "", "", ""}, nullptr},
        {103, {"Paving stone road", "7 of 10 years of usefulness", "", ""}, nullptr},
        {104, {"Asphalt road", "17 of 20 years of usefulness", "", ""}, nullptr},
        {105, {"Asphalt road", "17 of 20 years of usefulness", "", ""}, nullptr},
        {106, {"Powered non paved road", "", "", ""}, nullptr},
        {107, {"Powered non paved road", "", "", ""}, nullptr},
        {108, {"Powered asphalt road", "17 of 20 years of usefulness", "", ""}, nullptr},
        {109, {"Powered asphalt road", "17 of 20 years of usefulness", "", ""}, nullptr},
        {110, {"Powered paving stone road", "7 of 10 years of usefulness", "", ""}, nullptr},
        {111, {"Residential Lot", "", "", ""}, nullptr},
        {112, {"Residential area: HOUSE", "Habitants: 7", "Colected taxes: D$ 3.15", ""}, nullptr},
        {113, {"Residential area: BUILDING", "Floors: 12", "Habitants: 7", "Colected taxes: D$ 3.15"}, nullptr},
        // 6 built blocks (the north row's 5 and this one) for 2 pumps of 20.
        {114, {"WATER PUMP", "Used capacity: 15.00%", "Statistics for all the water pumps", ""}, "agua.wav"},
        {115, {"Commercial area: BANK", "Colected taxes: D$ 0.45", "", ""}, nullptr},
        {116,
         {"PUBLIC SCHOOL", "Used capacity: 187.50%", "Statistics for public schooling system",
          "Expenses with then pay roll: D$30.00/school"},
         "escola.wav"},
        {117, {"Commercial area: SUPERMARKET", "Colected taxes: D$ 0.45", "", ""}, nullptr},
        {118, {"Commercial Lot", "", "", ""}, nullptr},
        {119, {"Commercial area: SHOP", "Colected taxes: D$ 0.45", "", ""}, nullptr},
        {120, {"Commercial area: OFFICE BUILDING", "Floors: 12", "Colected taxes: D$ 3.15", ""}, nullptr},
        {121, {"Commercial area: GAS STATION", "Colected taxes: D$ 0.45", "", ""}, nullptr},
        {122, {"Commercial area: SMALL MARKET", "Colected taxes: D$ 0.45", "", ""}, nullptr},
        {123,
         {"PUBLIC PARK", "Used capacity: 111.11%", "Statistics for all the public parks",
          "Expenses with the maintenance: D$4.00 per park"},
         "praca.wav"},
        {124,
         {"POLICE DEPARTMENT", "Used capacity: 100.00%", "Statistics for all the police departments",
          "Expenses with the pay roll: D$60.00 per police department"},
         "policia.wav"},
        {125,
         {"PUBLIC HOSPITAL", "Used capacity: 50.00%", "Statistics for all the public hospitals",
          "Expenses with the pay roll: D$100.00 per hospital"},
         "hospital.wav"},
        {126, {"Lake", "", "", ""}, nullptr},
        {127, {"Commercial area: HOTEL", "Colected taxes: D$ 0.45", "", ""}, nullptr},
        {128, {"Commercial area: RESTAURANT", "Colected taxes: D$ 0.45", "", ""}, nullptr},
        {129, {"Commercial area: SHOPPING CENTER", "Colected taxes: D$ 0.45", "", ""}, nullptr},
        {135, {"Trees", "Deforestation rate: 16.67%", "", ""}, nullptr},
        {136,
         {"NURSERY", "Used capacity: 250.00%", "Statistics for all the nurseries",
          "Expenses with the pay roll: D$15.00 per nursery"},
         "praca.wav"},
        {137, {"CITY HALL", "Expenses with the pay roll: D$50.00.", "", ""}, "praca.wav"},
        {138, {"Sea", "", "", ""}, nullptr},
        // 1500 / 10 x 3 commerce blocks / 10.
        {139, {"PORT UNIT", "Colected taxes: D$ 45.00", "Expenses with the pay roll: D$15.00 per port unit", ""},
         nullptr},
        {140,
         {"BUS DEPOT", "Used capacity: 107.14%", "Statistics for all the bus depots",
          "Expenses with the pay roll: D$15.00 per Bus Depot"},
         "bus.wav"},
        // Codes that never stand in the grid: four empty lines and no sound.
        {132, {"", "", "", ""}, nullptr},
        {133, {"", "", "", ""}, nullptr},
        {134, {"", "", "", ""}, nullptr},
        {141, {"", "", "", ""}, nullptr},
        {99, {"", "", "", ""}, nullptr},
        {0, {"", "", "", ""}, nullptr},
        {255, {"", "", "", ""}, nullptr},
    };
    populacao = 1500;
    bombas = 2;
    escolas = 2;
    pracas = 3;
    policias = 1;
    hospitais = 2;
    creches = 0;
    buses = 1;
    desmat = 2;
    for (const kind_case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        matriz[5][5] = uint8_t(c.code);
        vida_util[5][5] = 3;
        pop[5][5] = 7;
        taxas[5][5] = 0.45f;
        andares[5][5] = 12;
        shown s = right_click(5, 5);
        ASSERT_TRUE(s.opened);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(s.line[k], c.line[k]) << "line " << kLines[k];
        EXPECT_EQ(s.events, opened_and_closed(c.sound));
    }
}

// A new paving-stone road has used none of its years, a worn one its years past its life;
// the deforestation rate and the capacities follow the city's size and population.
TEST_F(BlockInfo, FiguresFollowTheCity) {
    struct {
        const char* what;
        int code, size, vida, people, count, cut;
        const char* line2;
    } cases[] = {
        {"paving stones just laid", 103, 10, 10, 0, 0, 0, "0 of 10 years of usefulness"},
        {"asphalt just laid", 109, 10, 20, 0, 0, 0, "0 of 20 years of usefulness"},
        {"paving stones past their life", 110, 10, 0, 0, 0, 0, "10 of 10 years of usefulness"},
        {"two trees cut in a 5x5 city", 135, 5, 0, 0, 0, 2, "Deforestation rate: 66.67%"},
        {"all trees cut in a 40x40 city", 135, 40, 0, 0, 0, 255, "Deforestation rate: 127.50%"},
        {"no tree cut", 135, 10, 0, 0, 0, 0, "Deforestation rate: 0.00%"},
        {"school, 1000 people, 2 schools", 116, 10, 0, 1000, 2, 0, "Used capacity: 125.00%"},
        {"police, 1500 people, 1 department", 124, 10, 0, 1500, 1, 0, "Used capacity: 100.00%"},
        {"police, 1500 people, none counted", 124, 10, 0, 1500, 0, 0, "Used capacity: 200.00%"},
        {"school, nobody", 116, 10, 0, 0, 1, 0, "Used capacity: 0.00%"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TAMX = uint8_t(c.size);
        pos_scroll = int16_t(c.size == 40 ? 1 : -1);
        cxBloco = int16_t(c.size == 40 ? 50 : 1000 / c.size);
        cyBloco = int16_t(c.size == 40 ? 35 : 700 / c.size);
        matriz[1][1] = uint8_t(c.code);
        vida_util[1][1] = uint8_t(c.vida);
        populacao = int16_t(c.people);
        escolas = policias = uint8_t(c.count);
        desmat = uint8_t(c.cut);
        shown s = right_click_at(cxBloco + 1, cyBloco + 1);
        ASSERT_TRUE(s.opened);
        EXPECT_EQ(s.line[1], c.line2);
    }
}

// A port unit takes the commerce blocks of the city only, a shopping center once; a water
// pump counts every built block of the city and nothing outside it.
TEST_F(BlockInfo, PortAndPumpCountTheBlocksOfTheCity) {
    populacao = 2500;
    matriz[9][9] = 139;
    matriz[9][8] = 120;   // the 4th commerce block
    EXPECT_EQ(right_click(9, 9).line[1], "Colected taxes: D$ 100.00");

    // Built: the north row's 5, the port, the office building, the pump and a road; the
    // shopping center counts three times here.
    matriz[8][9] = 114;
    matriz[8][8] = 101;
    bombas = 1;
    EXPECT_EQ(right_click(8, 9).line[1], "Used capacity: 45.00%");
}

// Any piece of a shopping center shows the taxes kept on its left block.
TEST_F(BlockInfo, ShoppingCenterPiecesShowTheLeftBlocksTaxes) {
    matriz[4][5] = 129;
    matriz[5][5] = 130;
    matriz[6][5] = 131;
    pop[4][5] = 1;
    taxas[4][5] = 12.5f;
    for (int x = 4; x <= 6; ++x) {
        SCOPED_TRACE("piece at column " + std::to_string(x));
        shown s = right_click(x, 5);
        EXPECT_EQ(s.line[0], "Commercial area: SHOPPING CENTER");
        EXPECT_EQ(s.line[1], "Colected taxes: D$ 12.50");
        EXPECT_EQ(s.events, opened_and_closed(nullptr));
    }
    // Pieces at the west edge (a damaged file) have no left block in the grid: no figure.
    matriz[0][5] = 131;
    matriz[0][6] = 130;
    taxas[0][5] = taxas[0][6] = 7.0f;
    EXPECT_EQ(right_click(0, 5).line[1], "");
    EXPECT_EQ(right_click(0, 6).line[1], "");
    matriz[1][5] = 131;
    EXPECT_EQ(right_click(1, 5).line[1], "");
}

// A water pump, school or park counted 0 (a city file whose counters disagree with its
// grid) is taken as one: the clicked building itself. No division by zero reaches the line.
TEST_F(BlockInfo, ZeroCountersCountTheClickedBuilding) {
    bombas = escolas = pracas = 0;
    populacao = 1500;
    const struct {
        int code;
        const char* line2;
    } cases[] = {
        {114, "Used capacity: 30.00%"},    // 6 built blocks for one pump of 20
        {116, "Used capacity: 375.00%"},   // 1500 for one school of 400
        {123, "Used capacity: 333.33%"},   // 1500 for one park of 450
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.code);
        matriz[5][5] = uint8_t(c.code);
        EXPECT_EQ(right_click(5, 5).line[1], c.line2);
    }
}

// A line holds whatever a city file can bring: the largest tax figures, worn-out roads,
// the largest population over the largest counters.
TEST_F(BlockInfo, LinesHoldTheLargestValues) {
    matriz[5][5] = 113;
    pop[5][5] = 255;
    andares[5][5] = 255;
    taxas[5][5] = 3.0e38f;
    shown s = right_click(5, 5);
    EXPECT_EQ(s.line[1], "Floors: 255");
    EXPECT_EQ(s.line[2], "Habitants: 255");
    // 255 x 3.0e38 is 7.65e40: 41 digits before the point.
    const std::string head = "Colected taxes: D$ 76";
    EXPECT_EQ(s.line[3].compare(0, head.size(), head), 0) << s.line[3];
    EXPECT_EQ(s.line[3].size(), std::string("Colected taxes: D$ ").size() + 41 + 3) << s.line[3];
    EXPECT_EQ(s.line[3].substr(s.line[3].size() - 3), ".00");

    matriz[5][5] = 103;
    vida_util[5][5] = 255;
    EXPECT_EQ(right_click(5, 5).line[1], "-245 of 10 years of usefulness");

    matriz[5][5] = 124;
    populacao = 32767;
    policias = 255;
    EXPECT_EQ(right_click(5, 5).line[1], "Used capacity: 17.07%");
    populacao = -32768;
    matriz[5][5] = 139;
    EXPECT_EQ(right_click(5, 5).line[1], "Colected taxes: D$ -983.04");
}

// The dialog is centred for 514 x 362 pixels and keeps its size (520 x 390 with the frame);
// it has the template's controls and reads the clicked block from blocox, blocoy.
TEST_F(BlockInfo, DialogStandsCentredWithItsControls) {
    matriz[3][4] = 116;
    escolas = 1;
    shown s = right_click(3, 4, [](pf_window d) {
        EXPECT_EQ(pf_window_text(d), "Information");
        EXPECT_EQ(pf_dialog_resource_of(d), DLG_INFO);
        EXPECT_EQ(pf_item_kind(d, 101), PF_CTL_PANEL);
        EXPECT_EQ(pf_item_kind(d, 103), PF_CTL_PANEL);
        EXPECT_EQ(pf_item_kind(d, 102), PF_CTL_VLINE);
        EXPECT_EQ(pf_item_kind(d, ID_OK), PF_CTL_PICTURE_BUTTON);
        pf_press_item(d, ID_OK);
    });
    ASSERT_TRUE(s.opened);
    EXPECT_EQ(s.outer.left, (1024 - 514) / 2);
    EXPECT_EQ(s.outer.top, (768 - 362) / 2);
    EXPECT_EQ(s.outer.width(), 520);
    EXPECT_EQ(s.outer.height(), 390);
    EXPECT_EQ(s.blocox, 3);
    EXPECT_EQ(s.blocoy, 4);
}

// OK, Cancel, Escape and the frame's close all end the dialog and ask for the whole map;
// the dialog changes nothing else in the city.
TEST_F(BlockInfo, EveryWayOutClosesAndLeavesTheCityAsItWas) {
    const struct {
        const char* what;
        std::function<void(pf_window)> act;
    } ways[] = {
        {"OK", [](pf_window d) { pf_press_item(d, ID_OK); }},
        {"Cancel", [](pf_window d) { pf_press_item(d, ID_CANCEL); }},
        {"Escape", [](pf_window d) { pf_post_message(d, PF_KEYDOWN, PF_KEY_ESCAPE, 0); }},
        {"frame close", [](pf_window d) { pf_post_message(d, PF_CLOSE, 0, 0); }},
    };
    matriz[2][2] = 125;
    populacao = 800;
    hospitais = 1;
    dinheiro = 1234.5f;
    uint8_t before[GRADE][GRADE];
    std::memcpy(before, matriz, sizeof before);
    for (auto& w : ways) {
        SCOPED_TRACE(w.what);
        blocox = -1;
        shown s = right_click(2, 2, w.act);
        ASSERT_TRUE(s.opened);
        EXPECT_EQ(s.events, opened_and_closed("hospital.wav"));
        EXPECT_EQ(pf_modal_window(), 0u);
        EXPECT_EQ(blocox, -1);
        EXPECT_EQ(std::memcmp(before, matriz, sizeof before), 0);
        EXPECT_EQ(dinheiro, 1234.5f);
        EXPECT_EQ(populacao, 800);
        EXPECT_EQ(hospitais, 1);
    }
    // The dialog takes no other command.
    shown s = right_click(2, 2, [](pf_window d) {
        pf_send_message(d, PF_COMMAND, 500, 0);
        EXPECT_EQ(pf_modal_window(), d);
        pf_press_item(d, ID_OK);
    });
    EXPECT_EQ(s.events, opened_and_closed("hospital.wav"));
}

// Right presses outside the city open nothing and leave the redraw request alone.
TEST_F(BlockInfo, PressesOutsideTheCityOpenNothing) {
    hl_resize_client(hmae, 1055, 745);   // blocks of 105 x 74; strips right and below
    pump();
    ASSERT_EQ(cxBloco, 105);
    const struct {
        const char* what;
        int px, py;
    } cases[] = {
        {"strip right of the last column", 1051, 10},
        {"strip below the last row", 10, 742},
        {"corner beyond both", 1054, 744},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        blocox = -1;
        blocoy = 7;
        shown s = right_click_at(c.px, c.py);
        EXPECT_FALSE(s.opened);
        EXPECT_TRUE(s.events.empty());
        EXPECT_EQ(blocox, -1);
        EXPECT_EQ(blocoy, 7);
    }
    // The last column and row are still in the city.
    EXPECT_TRUE(right_click_at(1049, 739).opened);
}

// After the dialog the next paint draws the whole map again, the block behind included.
TEST_F(BlockInfo, ClosingRedrawsTheWholeMap) {
    matriz[6][3] = 123;
    redesenha_mapa();
    pump();
    const std::vector<uint32_t> map = screen().px;
    shown s = right_click(6, 3, [](pf_window d) {
        // Something paints over the map while the dialog is open.
        pf_dc dc = pf_get_dc(hmae);
        pf_fill_rect(dc, pf_rect{0, 0, 1000, 700}, pf_rgb(1, 2, 3));
        pf_release_dc(hmae, dc);
        pf_press_item(d, ID_OK);
    });
    ASSERT_TRUE(s.opened);
    pf_invalidate(hmae, nullptr, true);
    pump();
    EXPECT_TRUE(screen().px == map);
}

// The picture area shows picture 1103 inside panel 103, painted again whenever the dialog
// is; the picture is released after each paint.
TEST_F(BlockInfo, PictureAreaShowsTheInformationPicture) {
    pf_picture p = pf_load_picture(PIC_INFO);
    ASSERT_NE(p, 0u);
    pf_image pic = *pf_picture_image(p);
    pf_delete_picture(p);
    ASSERT_GE(pic.w, int(INFO_PICTURE_W));
    ASSERT_GE(pic.h, int(INFO_PICTURE_H));
    int loaded = pf_pictures_loaded();
    auto check = [&](pf_window d) {
        const pf_image& fb = *pf_framebuffer(d);
        const int spots[4][2] = {{0, 0}, {419, 263}, {210, 132}, {3, 200}};
        for (auto [px, py] : spots)
            EXPECT_EQ(fb.at(INFO_PICTURE_X + px, INFO_PICTURE_Y + py), pic.at(px, py)) << px << "," << py;
        EXPECT_EQ(pf_pictures_loaded(), loaded);
    };
    shown s = right_click(1, 1, [&](pf_window d) {
        check(d);
        // Erased and painted again: the picture comes back.
        pf_invalidate(d, nullptr, true);
        pf_update_window(d);
        check(d);
        pf_press_item(d, ID_OK);
    });
    ASSERT_TRUE(s.opened);
    EXPECT_EQ(pf_pictures_loaded(), loaded);
}

// The picture lies inside panel 103 and the four lines inside panel 101, one under another,
// both panels left of the dividing line and within the 514 x 362 client area.
TEST_F(BlockInfo, TemplateFramesThePictureAndTheLines) {
    const pf_dialog_template* t = pf_dialog_resource(DLG_INFO);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(pf_du_x(t->w), 514);
    EXPECT_EQ(pf_du_y(t->h), 362);
    auto find = [&](int id) {
        for (const pf_control_template& c : t->controls)
            if (c.id == id) return c;
        ADD_FAILURE() << "no control " << id;
        return pf_control_template{};
    };
    pf_control_template picture = find(ID_INFO_PICTURE_PANEL), lines = find(101), divider = find(102);
    EXPECT_LE(pf_du_x(picture.x), INFO_PICTURE_X);
    EXPECT_LE(pf_du_y(picture.y), INFO_PICTURE_Y);
    EXPECT_GE(pf_du_x(picture.x + picture.w), INFO_PICTURE_X + INFO_PICTURE_W);
    EXPECT_GE(pf_du_y(picture.y + picture.h), INFO_PICTURE_Y + INFO_PICTURE_H);
    int below = 0;
    for (int id : kLines) {
        SCOPED_TRACE(id);
        pf_control_template c = find(id);
        EXPECT_EQ(c.kind, PF_CTL_TEXT);
        EXPECT_GE(c.x, lines.x);
        EXPECT_GE(c.y, std::max(lines.y, below));
        EXPECT_LE(c.x + c.w, lines.x + lines.w);
        EXPECT_LE(c.y + c.h, lines.y + lines.h);
        below = c.y + c.h;
    }
    for (const pf_control_template& panel : {picture, lines}) EXPECT_LT(panel.x + panel.w, divider.x);
    EXPECT_LE(lines.y + lines.h, t->h);
}
